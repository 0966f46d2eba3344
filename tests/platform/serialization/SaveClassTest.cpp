/*
 * Drives SaveStream with small types whose Describe functions name a class and bind its members to
 * fields, and checks that values survive the trip to bytes and back. Bytes are made straight from
 * the objects or by way of an NrbfGraph, and are read straight by ReadDirect or through the graph,
 * and several tests hold the two routes against each other. Where a stream is needed that the
 * types cannot express, a test edits the nodes between ToGraph and the writer or FromGraph. The
 * remaining tests bound what a stream may cost through shared values, long chains and claimed
 * bucket counts.
 */
#include <gtest/gtest.h>

#include "platform/serialization/HashPrimes.h"
#include "platform/serialization/SaveStream.h"
#include "tests/platform/serialization/FixtureFiles.h"
#include "tests/platform/serialization/fixtures/NarrativeModel.h"
#include "tests/support/ClaimedBuckets.h"
#include "tests/support/FirstDifference.h"

using namespace platform;
using platform::testing::ClaimedBuckets;
using platform::testing::FirstDifference;

namespace test_model {

// Has no ValueType() call, so each instance is a record of its own in the stream, even where a C++
// container holds it by value.
struct Item {
    std::string name;
    int count = 0;
    static void Describe(SaveClass<Item>& c) {
        c.Name("Test.Item");
        c.Member("name", &Item::name);
        c.Member("count", &Item::count);
    }
};

// Two members holding one object, a nullable text, accessors instead of a field.
struct Holder {
    std::shared_ptr<Item> left, right;
    // No value stands for a null text, which is different from a text that is present and empty.
    std::optional<std::string> note;
    std::vector<std::shared_ptr<Item>> list;
    int64_t big = 0;
    double ratio = 0;
    int hidden = 0;
    static void Describe(SaveClass<Holder>& c) {
        c.Name("Test.Holder");
        c.Member("left", &Holder::left);
        c.Member("right", &Holder::right);
        c.Member("note", &Holder::note);
        c.Member("list", &Holder::list);
        c.Member("big", &Holder::big);
        c.Member("ratio", &Holder::ratio);
        // The stream holds twice the field: 21 is written as 42 and halved again on reading. An
        // odd number in a stream would lose its remainder here.
        c.Member("shown", [](const Holder& h) { return h.hidden * 2; }, [](Holder& h, int v) { h.hidden = v / 2; });
    }
};

// A point stored inline, as a value.
struct Point {
    float x = 0, y = 0, z = 0;
    static void Describe(SaveClass<Point>& c) {
        c.Name("Test.Point");
        // Makes instances part of the record that holds them, so their nodes are inline and have
        // no identity to share.
        c.ValueType();
        c.Member("x", &Point::x);
        c.Member("y", &Point::y);
        c.Member("z", &Point::z);
    }
    bool operator==(const Point&) const = default;
};

struct Entry {
    std::string uid, kind, place;
    Point at;
    int count = 0;
    static void Describe(SaveClass<Entry>& c) {
        c.Name("Test.Entry");
        c.Member("uid", &Entry::uid);
        c.Member("kind", &Entry::kind);
        c.Member("place", &Entry::place);
        c.Member("at", &Entry::at);
        c.Member("count", &Entry::count);
    }
    // Ledger's comparison depends on this one, and this one on Point's, which lets a test compare
    // whole ledgers at once.
    bool operator==(const Entry&) const = default;
};

// A save record with defaults and tables, the shape of a game's save.
struct Ledger {
    std::string filename;
    // The initial values matter: a member that the stream lacks keeps what is set here.
    int day = 1;
    float day_time = 6;
    OrderedDictionary<std::string, Entry> entries;
    OrderedDictionary<std::string, int> counts;
    OrderedDictionary<std::string, int> flags;
    OrderedDictionary<std::string, Entry> emptied;
    static void Describe(SaveClass<Ledger>& c) {
        c.Name("Test.Ledger");
        c.Member("filename", &Ledger::filename);
        c.Member("day", &Ledger::day);
        c.Member("day_time", &Ledger::day_time);
        c.Member("entries", &Ledger::entries);
        c.Member("counts", &Ledger::counts);
        c.Member("flags", &Ledger::flags);
        c.Member("emptied", &Ledger::emptied);
    }
    bool operator==(const Ledger&) const = default;
};

// The record as an older version declared it: fewer members, one more that was dropped since,
// and a member whose type changed.
struct OldLedger {
    std::string filename;
    int retired = 7;
    int day = 0;
    static void Describe(SaveClass<OldLedger>& c) {
        // Uses Ledger's class name on purpose, because a stream is matched to a type by that name.
        // With another name it would be refused before its members were looked at.
        c.Name("Test.Ledger");
        c.Member("filename", &OldLedger::filename);
        c.Member("retired", &OldLedger::retired);
        c.Member("day", &OldLedger::day);
    }
};

// Carries the right class name but a float where Ledger has an int, so the fault lies in the
// member alone.
struct WrongLedger {
    float day = 0;
    static void Describe(SaveClass<WrongLedger>& c) {
        c.Name("Test.Ledger");
        c.Member("day", &WrongLedger::day);
    }
};

// A tree whose children are values: shared or cyclic nodes in a file must not make it explode.
struct Fork {
    // A vector of a type that is still being defined is allowed since C++17. Because children are
    // held by value, reading copies a node once for every path that leads to it.
    std::vector<Fork> kids;
    static void Describe(SaveClass<Fork>& c) {
        c.Name("Test.Fork");
        c.Member("kids", &Fork::kids);
    }
};

}  // namespace test_model

using test_model::Fork;
using test_model::Holder;
using test_model::Item;
using test_model::Ledger;

TEST(SaveClass, SharedObjectsStaySharedAndNullsStayNull) {
    Holder h;
    h.left = std::make_shared<Item>(Item{"axe", 2});
    h.right = h.left;
    // The first slot repeats the object of both members, and the null in the middle checks that a
    // gap is not dropped or filled.
    h.list = {h.left, nullptr, std::make_shared<Item>(Item{"hoe", 1})};
    h.big = -(int64_t{1} << 40);
    h.ratio = 0.25;
    h.hidden = 21;

    const NrbfGraph graph = SaveStream::ToGraph(h);
    // In the graph, sharing means that both members hold the same node pointer.
    EXPECT_EQ(std::get<NrbfNode*>(*graph.root->Member("left")), std::get<NrbfNode*>(*graph.root->Member("right")));

    auto bytes = SaveStream::Write(h);
    ASSERT_TRUE(bytes) << bytes.Error();
    auto back = SaveStream::Read<Holder>(bytes.Value());
    ASSERT_TRUE(back) << back.Error();
    const Holder& r = back.Value();
    ASSERT_TRUE(r.left);
    EXPECT_EQ(r.left, r.right);
    EXPECT_EQ(r.left->name, "axe");
    EXPECT_FALSE(r.note.has_value());
    ASSERT_EQ(r.list.size(), 3u);
    // Sharing has to survive between a member and a list slot too, not just between two members.
    EXPECT_EQ(r.list[0], r.left);
    EXPECT_EQ(r.list[1], nullptr);
    EXPECT_EQ(r.list[2]->name, "hoe");
    EXPECT_EQ(r.big, h.big);
    EXPECT_EQ(r.ratio, 0.25);
    EXPECT_EQ(r.hidden, 21);
    EXPECT_EQ(std::get<int32_t>(*graph.root->Member("shown")), 42);
}

TEST(SaveClass, EqualTextsAreWrittenOnceAndReadIntoEachMember) {
    // The same text is uid and kind and, through Set below, the table's key, so one string serves
    // three places.
    test_model::Entry e{"uid1", "uid1", "Farm", {}, 1};
    Ledger p;
    p.filename = "f";
    p.entries.Set(e.uid, e);
    auto bytes = SaveStream::Write(p);
    ASSERT_TRUE(bytes);
    const std::string text(bytes.Value().begin(), bytes.Value().end());
    EXPECT_EQ(text.find("uid1"), text.rfind("uid1"));   // one copy in the file
    auto back = SaveStream::Read<Ledger>(bytes.Value());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_TRUE(back.Value() == p);
}

TEST(SaveClass, OrderVersionAndBucketsSurviveARoundTrip) {
    Ledger p;
    p.filename = "farm";
    p.day = 3;
    p.day_time = 5.5f;
    p.entries.Set("a", {"a", "wood", "Farm", {1, 2, 3}, 3});
    p.entries.Set("b", {"b", "stone", "Farm", {}, 1});
    // Entry c takes the slot that a leaves, so the order to preserve is c, b and not the order of
    // insertion.
    p.entries.Remove("a");
    p.entries.Set("c", {"c", "wood", "Barn", {0, 0, 1}, 2});
    p.counts.Set("x", 1);
    p.counts.Set("y", 2);
    // Replaces a value in place: still two entries, but the version goes from 2 to 3.
    p.counts.Set("x", 10);
    for (int i = 0; i < 30; ++i) p.flags.Set("h" + std::to_string(i), i % 2);
    // Removes ten of the thirty, and the late entry then takes the slot freed last. The version
    // ends at 30 + 10 + 1 = 41, and the 37 buckets reached while filling stay.
    for (int i = 0; i < 30; i += 3) p.flags.Remove("h" + std::to_string(i));
    p.flags.Set("late", 1);
    // The add gives the table its first 3 buckets and the removal keeps them, so an empty table
    // still has a size to carry over.
    p.emptied.Set("gone", {"gone", "berry", "Forest", {}, 1});
    p.emptied.Remove("gone");
    auto bytes = SaveStream::Write(p);
    ASSERT_TRUE(bytes);
    auto back = SaveStream::Read<Ledger>(bytes.Value());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_TRUE(back.Value() == p);
    EXPECT_EQ(back.Value().flags.Version(), p.flags.Version());
    EXPECT_EQ(back.Value().flags.HashSize(), p.flags.HashSize());
    EXPECT_EQ(back.Value().emptied.HashSize(), 3);   // emptied by a removal, buckets kept
    // Written again after reading: the same bytes.
    auto again = SaveStream::Write(back.Value());
    EXPECT_TRUE(again.Value() == bytes.Value());
}

TEST(SaveClass, MembersMissingFromTheFileKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    auto old = SaveStream::Write(test_model::OldLedger{"legacy", 7, 4});
    ASSERT_TRUE(old);
    auto read = SaveStream::Read<Ledger>(old.Value());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().filename, "legacy");
    // The 4 replaces Ledger's default of 1, while day_time, which the old record never had, stays
    // at 6.
    EXPECT_EQ(read.Value().day, 4);
    EXPECT_EQ(read.Value().day_time, 6.f);
    EXPECT_TRUE(read.Value().entries.Empty());
}

TEST(SaveClass, AFaultNamesTheMemberAndWhatWasFound) {
    auto wrong = SaveStream::Write(test_model::WrongLedger{2.5f});
    ASSERT_TRUE(wrong);
    auto read = SaveStream::Read<Ledger>(wrong.Value());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "day: expected System.Int32, found Single");

    auto other = SaveStream::Read<Ledger>(fixture::Read("narrative.bin"));
    // Fails in the reader already, because Read admits only classes that a Ledger can hold.
    ASSERT_FALSE(other);
    EXPECT_NE(other.Error().find("Talemoot.NarrativeData is not expected"), std::string::npos) << other.Error();

    // The generic layer reads any class; the typed one names the mismatch.
    auto graph = NrbfReader::Read(fixture::Read("narrative.bin"));
    ASSERT_TRUE(graph);
    auto typed = SaveStream::FromGraph<Ledger>(graph.Value(), 1 << 20);
    ASSERT_FALSE(typed);
    EXPECT_EQ(typed.Error(), "expected Test.Ledger, found Talemoot.NarrativeData");
}

TEST(SaveClass, DictionaryKeysMustBePresentAndUnique) {
    Ledger p;
    p.filename = "f";
    p.counts.Set("a", 1);
    p.counts.Set("b", 2);
    NrbfGraph graph = SaveStream::ToGraph(p);
    NrbfNode* table = std::get<NrbfNode*>(*graph.root->Member("counts"));
    NrbfNode* pairs = std::get<NrbfNode*>(*table->Member("KeyValuePairs"));
    NrbfNode* second = std::get<NrbfNode*>(pairs->values[1]);
    // Slot 0 of a pair is its key. Giving the second pair the first one's key node makes "a" occur
    // twice and "b" not at all.
    second->values[0] = std::get<NrbfNode*>(pairs->values[0])->values[0];
    auto repeated = SaveStream::FromGraph<Ledger>(graph, 1 << 20);
    ASSERT_FALSE(repeated);
    EXPECT_EQ(repeated.Error(), "counts: a dictionary key repeats");

    second->values[0] = NrbfNull{};
    auto nullKey = SaveStream::FromGraph<Ledger>(graph, 1 << 20);
    ASSERT_FALSE(nullKey);
    EXPECT_EQ(nullKey.Error(), "counts: a dictionary key is null");

    // The null key from the step before is still in place, so the error expected here also shows
    // that the size is checked ahead of the pairs.
    table->values[2] = int32_t{-5};
    auto badSize = SaveStream::FromGraph<Ledger>(graph, 1 << 20);
    ASSERT_FALSE(badSize);
    EXPECT_EQ(badSize.Error(), "counts: HashSize -5 is out of range");
}

// A stream chooses the bucket count each dictionary claims; reading one costs the same whatever
// the claim (no prime search), and sizes past the runtime's table are written back as read.
TEST(SaveClass, ClaimedBucketCountsCostNoSearchAndArePreservedPastTheTable) {
    struct Case {
        const char* what;
        int32_t claimed;
        int32_t restored;
    };
    // The table's largest prime is asked for plus one, which forces a search and gives the
    // smallest size that the table does not contain.
    const int32_t firstPast = HashPrimes::GetPrime(HashPrimes::kLargestTablePrime + 1);
    const std::vector<Case> cases = {
        {"a size of the table", 7, 7},
        {"between the table's sizes", 8, 11},
        {"the table's last", HashPrimes::kLargestTablePrime, HashPrimes::kLargestTablePrime},
        {"the first size past the table", firstPast, firstPast},
        {"past the table and even", HashPrimes::kMaxPrimeArrayLength - 1, HashPrimes::kMaxPrimeArrayLength - 1},
        {"the runtime's largest", HashPrimes::kMaxPrimeArrayLength, HashPrimes::kMaxPrimeArrayLength},
    };
    constexpr int kTables = 300;
    for (const Case& c : cases) {
        // Built before the counter is sampled, so that work spent on the stream itself is not
        // counted against the read.
        const auto bytes = ClaimedBuckets::Stream(kTables, c.claimed);
        // The counter keeps running through the whole test program, so only its change across the
        // read means something.
        const int64_t before = HashPrimes::Divisions();
        auto read = SaveStream::Read<ClaimedBuckets>(bytes);
        EXPECT_EQ(HashPrimes::Divisions(), before) << c.what;
        ASSERT_TRUE(read) << c.what << ": " << read.Error();
        ASSERT_EQ(read.Value().tables.size(), static_cast<size_t>(kTables)) << c.what;
        for (const auto& table : read.Value().tables) ASSERT_EQ(table.HashSize(), c.restored) << c.what;
        auto again = SaveStream::Write(read.Value());
        ASSERT_TRUE(again) << c.what;
        // The stream to match claims the restored size, not the one read: tables that claimed 8
        // buckets are written back with 11. A result of -1 means that no byte differs.
        EXPECT_EQ(FirstDifference(again.Value(), ClaimedBuckets::Stream(kTables, c.restored)), -1) << c.what;
    }
}

namespace {

// Forks of the given depth where each list holds the next fork twice: 2^depth paths.
std::vector<uint8_t> SharedForks(int depth, bool cycle) {
    NrbfGraph g;
    // A fork with one child is converted only to borrow its metadata: the class of a fork, the
    // class of its list and the element type of the list's array.
    const NrbfGraph model = SaveStream::ToGraph(Fork{{Fork{}}});
    const NrbfClassPtr forkInfo = model.root->classInfo;
    const NrbfNode* modelList = std::get<NrbfNode*>(model.root->values[0]);
    const NrbfClassPtr listInfo = modelList->classInfo;
    const NrbfTypeInfo element = std::get<NrbfNode*>(modelList->values[0])->element;
    NrbfNode* next = g.NewObject(forkInfo);
    // The innermost fork has a null list and so ends every path, unless the cycle is closed below.
    next->values[0] = NrbfNull{};
    NrbfNode* deepest = next;
    for (int i = 0; i < depth; ++i) {
        NrbfNode* items = g.NewArray(element, 2);
        // Both slots hold the same node, so each level adds a few records to the stream but
        // doubles the number of paths.
        items->values = {next, next};
        NrbfNode* list = g.NewObject(listInfo);
        // The list's members in order: the array, then its size and its version, both 2.
        list->values = {items, int32_t{2}, int32_t{2}};
        NrbfNode* fork = g.NewObject(forkInfo);
        fork->values[0] = list;
        next = fork;
    }
    // The innermost fork gets the outermost fork's list, so following the children leads back to
    // the start.
    if (cycle) deepest->values[0] = std::get<NrbfNode*>(next->values[0]);
    g.root = next;
    return NrbfWriter::Write(g).Value();
}

}  // namespace

TEST(SaveClass, SharedValuesCannotExpandASmallFileIntoAHugeTree) {
    // Four levels make only 16 paths, so sharing as such is accepted and expanded into copies.
    auto small = SaveStream::Read<Fork>(SharedForks(4, false));
    ASSERT_TRUE(small) << small.Error();
    EXPECT_EQ(small.Value().kids.size(), 2u);

    // Forty levels make 2^40 paths, about a million million copies, from less than 4000 bytes.
    // Reading has to stop on the amount of data produced, since no single record looks too large.
    const auto bomb = SharedForks(40, false);
    EXPECT_LT(bomb.size(), 4000u);
    auto exploded = SaveStream::Read<Fork>(bomb);
    ASSERT_FALSE(exploded);
    EXPECT_NE(exploded.Error().find("more data than its size allows"), std::string::npos) << exploded.Error();

    // The cycle is reported as what it is and not as too much data, even though expanding it would
    // have no end.
    auto cyclic = SaveStream::Read<Fork>(SharedForks(3, true));
    ASSERT_FALSE(cyclic);
    EXPECT_NE(cyclic.Error().find("contains itself"), std::string::npos) << cyclic.Error();
}

TEST(SaveClass, AllowedClassesAreThoseTheRootTypeCanHold) {
    const SaveClassSet& set = SaveStream::AllowedClasses<narrative_model::NarrativeData>();
    // Names are listed without libraries. Containers bring classes of their own: a dictionary
    // keyed by text also needs its pair class and the comparer for strings.
    for (const char* name : {"Talemoot.NarrativeData", "Talemoot.DialogueMessageData",
                             "System.Collections.Generic.List`1[[Talemoot.DialogueMessageData]]",
                             "System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]",
                             "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Single]]",
                             "System.Collections.Generic.GenericEqualityComparer`1[[System.String]]"}) {
        EXPECT_TRUE(set.count(name)) << name;
    }
    EXPECT_FALSE(set.count("Test.Ledger"));
}

namespace test_model {

struct Lists {
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::vector<Point> points;
    // Two empty lists of one element type, to see whether they end up with the same array.
    std::vector<Item> empty1;
    std::vector<Item> empty2;
    static void Describe(SaveClass<Lists>& c) {
        c.Name("Test.Lists");
        c.Member("numbers", &Lists::numbers);
        c.Member("names", &Lists::names);
        c.Member("points", &Lists::points);
        c.Member("empty1", &Lists::empty1);
        c.Member("empty2", &Lists::empty2);
    }
};

}  // namespace test_model

// As the runtime's list after adds: capacity 4 then doubling, unused slots null or default
// values, one empty array shared by every empty list of an element type.
TEST(SaveClass, ListsPadTheirArraysAsTheRuntimesListDoes) {
    test_model::Lists l;
    // Five numbers outgrow a capacity of 4, so the array has 8 slots and the last three hold zero.
    l.numbers = {1, 2, 3, 4, 5};
    l.names = {"a"};
    l.points = {{1, 2, 3}};
    const NrbfGraph g = SaveStream::ToGraph(l);
    auto items = [&](const char* member) {
        const NrbfNode* list = std::get<NrbfNode*>(*g.root->Member(member));
        // The version equals the size, as if each element had been added once to a new list.
        EXPECT_EQ(std::get<int32_t>(*list->Member("_version")), std::get<int32_t>(*list->Member("_size")));
        return std::get<NrbfNode*>(*list->Member("_items"));
    };
    const NrbfNode* numbers = items("numbers");
    ASSERT_EQ(numbers->values.size(), 8u);
    EXPECT_EQ(numbers->element.binary, NrbfBinaryType::Primitive);
    EXPECT_EQ(std::get<int32_t>(numbers->values[7]), 0);
    const NrbfNode* names = items("names");
    ASSERT_EQ(names->values.size(), 4u);
    EXPECT_EQ(names->element.binary, NrbfBinaryType::String);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(names->values[3]));
    const NrbfNode* points = items("points");
    ASSERT_EQ(points->values.size(), 4u);
    // An unused slot of a value type cannot be null, so it holds an inline node.
    EXPECT_TRUE(std::get<NrbfNode*>(points->values[3])->inlineValue);
    EXPECT_EQ(items("empty1"), items("empty2"));
    // An empty list has an array of length zero, not one of capacity 4 with nothing in it.
    EXPECT_TRUE(items("empty1")->values.empty());

    auto back = SaveStream::Read<test_model::Lists>(SaveStream::Write(l).Value());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value().numbers, l.numbers);
    EXPECT_EQ(back.Value().names, l.names);
    EXPECT_EQ(back.Value().points, l.points);
}

namespace test_model {

struct Tool {
    std::string name;
    int weight = 0;
    static void Describe(SaveClass<Tool>& c) {
        c.Name("Test.Tool");
        c.Member("name", &Tool::name);
        c.Member("weight", &Tool::weight);
    }
};

// Two shared members of different types.
struct Shed {
    std::shared_ptr<Item> item;
    std::shared_ptr<Tool> tool;
    static void Describe(SaveClass<Shed>& c) {
        c.Name("Test.Shed");
        c.Member("item", &Shed::item);
        c.Member("tool", &Shed::tool);
    }
};

// Shared records that may name one another.
struct Link {
    std::string name;
    std::shared_ptr<Link> next;
    static void Describe(SaveClass<Link>& c) {
        c.Name("Test.Link");
        c.Member("name", &Link::name);
        c.Member("next", &Link::next);
    }
};

struct Chain {
    std::shared_ptr<Link> head;
    std::vector<std::shared_ptr<Link>> all;
    static void Describe(SaveClass<Chain>& c) {
        c.Name("Test.Chain");
        c.Member("head", &Chain::head);
        c.Member("all", &Chain::all);
    }
};

}  // namespace test_model

// One object in the stream held by members of two types is read as each type and checked as
// such: the second member finds a Test.Item where it expects a Test.Tool.
TEST(SaveClass, AnObjectHeldAsTwoTypesIsCheckedAsEach) {
    test_model::Shed shed{std::make_shared<Item>(Item{"axe", 2}), std::make_shared<test_model::Tool>()};
    NrbfGraph graph = SaveStream::ToGraph(shed);
    // Slot 1 is the tool member. It now refers to the Item node of slot 0, which leaves one record
    // with two holders.
    graph.root->values[1] = graph.root->values[0];
    auto bytes = NrbfWriter::Write(graph);
    ASSERT_TRUE(bytes) << bytes.Error();
    auto read = SaveStream::Read<test_model::Shed>(bytes.Value());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), "tool: expected Test.Tool, found Test.Item");
}

// Writing straight from the objects gives the graph writer's bytes; reading straight gives what
// the graph gives, or leaves the stream to the graph (faults, layouts the runtime does not write).
TEST(SaveClass, StraightAndThroughTheGraphAgree) {
    Holder h;
    h.left = std::make_shared<Item>(Item{"axe", 2});
    h.right = h.left;
    h.list = {h.left, nullptr, std::make_shared<Item>(Item{"hoe", 1})};
    // Present but empty, which the stream must keep apart from the null that an unset note gives.
    h.note = "";
    h.hidden = 4;
    Ledger ledger;
    ledger.filename = "farm";
    ledger.entries.Set("a", {"a", "wood", "Farm", {1, 2, 3}, 3});
    ledger.counts.Set("x", 1);
    ledger.emptied.Set("gone", {});
    ledger.emptied.Remove("gone");
    test_model::Lists lists;
    lists.numbers = {1, 2, 3, 4, 5};
    lists.names = {"a", "a", ""};
    lists.points = {{1, 2, 3}};
    auto a = std::make_shared<test_model::Link>(test_model::Link{"a", nullptr});
    auto b = std::make_shared<test_model::Link>(test_model::Link{"b", a});
    // The head is b, whose next is a, and the list names both again with a twice, so the links are
    // reached by several routes.
    test_model::Chain chain{b, {a, b, a}};
    auto cyclic = std::make_shared<test_model::Link>(test_model::Link{"c", nullptr});
    cyclic->next = std::make_shared<test_model::Link>(test_model::Link{"d", cyclic});
    test_model::Chain loop{cyclic, {}};

    // The straight argument tells whether ReadDirect is expected to take the stream itself, and
    // graphToo is false where ToGraph would not return. A failed ASSERT leaves only the lambda, so
    // the calls after it still run.
    const auto check = [](const auto& value, const char* what, bool straight, bool graphToo = true) {
        using T = std::decay_t<decltype(value)>;
        auto bytes = SaveStream::Write(value);
        ASSERT_TRUE(bytes) << what;
        if (graphToo) {
            auto graph = NrbfWriter::Write(SaveStream::ToGraph(value));
            ASSERT_TRUE(graph) << what;
            EXPECT_EQ(FirstDifference(bytes.Value(), graph.Value()), -1) << what;
        }
        T direct{};
        // False means that the stream was left to the graph, which is no failure of Read as a
        // whole.
        const bool took = SaveStream::ReadDirect(bytes.Value(), direct);
        EXPECT_EQ(took, straight) << what;
        auto through = SaveStream::ReadThroughGraph<T>(bytes.Value());
        auto read = SaveStream::Read<T>(bytes.Value());
        // Read has to give the graph's outcome whichever route it took, down to the text of the
        // error.
        ASSERT_EQ(read.IsOk(), through.IsOk()) << what;
        EXPECT_EQ(read.Error(), through.Error()) << what;
        if (took) {
            // Comparing rewritten bytes works for types without an equality operator, and it shows
            // lost sharing too, as a shared object is written once.
            EXPECT_EQ(SaveStream::Write(direct).Value(), SaveStream::Write(through.Value()).Value()) << what;
        }
    };
    check(h, "a list naming a record written before it", true);
    check(ledger, "a table of records held by value", false);
    check(lists, "lists", true);
    check(narrative_model::Sample(), "the narrative sample", true);
    check(chain, "a list naming a record that names a later one", false);
    // Written as the runtime writes a loop (building a graph of it would never end); read, it
    // is the fault the graph names.
    check(loop, "a loop of shared records", false, false);
    auto looped = SaveStream::Read<test_model::Chain>(SaveStream::Write(loop).Value());
    EXPECT_NE(looped.Error().find("contains itself"), std::string::npos) << looped.Error();
    // The two links own each other, so their counts would never reach zero. Cutting the second
    // one's next lets both be freed.
    loop.head->next->next.reset();
}

// A stream of records each naming the next: the typed layer follows such a chain one call deeper
// per record, so a chain beyond the limit is refused (both ways), however long it is.
TEST(SaveClass, AChainOfRecordsLongerThanTheLimitIsRefused) {
    const int limit = NrbfLimits{}.maxChain;
    // The longest chain still accepted, the shortest one refused, and one far past any depth that
    // recursion could be trusted to reach.
    for (int records : {limit, limit + 1, 100000}) {
        SCOPED_TRACE(records);
        // The chain itself is the first record, its links the others.
        std::vector<std::shared_ptr<test_model::Link>> links;
        // Starts at 1 because the Chain object counts as a record as well: at the limit of 512
        // there are 511 links.
        for (int i = 1; i < records; ++i) {
            links.push_back(std::make_shared<test_model::Link>(test_model::Link{"x", nullptr}));
            if (links.size() > 1) links[links.size() - 2]->next = links.back();
        }
        test_model::Chain chain{links.front(), {}};
        // Writing has no such bound, and the chain of 100000 records is written without an error.
        auto bytes = SaveStream::Write(chain);
        ASSERT_TRUE(bytes) << bytes.Error();
        test_model::Chain direct{};
        EXPECT_EQ(SaveStream::ReadDirect(bytes.Value(), direct), records <= limit);
        auto through = SaveStream::ReadThroughGraph<test_model::Chain>(bytes.Value());
        auto read = SaveStream::Read<test_model::Chain>(bytes.Value());
        if (records <= limit) {
            ASSERT_TRUE(read) << read.Error();
            EXPECT_TRUE(through) << through.Error();
            int length = 0;
            // Walks the links in a loop and counts all but the Chain itself, hence one less than
            // the records.
            for (auto* link = read.Value().head.get(); link; link = link->next.get()) ++length;
            EXPECT_EQ(length, records - 1);
        } else {
            EXPECT_EQ(read.Error(), through.Error());
            EXPECT_NE(read.Error().find("objects reach one another deeper than 512 levels"), std::string::npos)
                << read.Error();
        }
        // The vector still owns each link at this point, so a reset only lowers a count and
        // destroys nothing within another link's destructor.
        for (auto& link : links) link->next.reset();   // freed one by one, not down the chain
    }
}

namespace test_model {

// Records held by value in a list, each its own record after the list's array.
struct Bag {
    std::vector<Item> items;
    static void Describe(SaveClass<Bag>& c) {
        c.Name("Test.Bag");
        c.Member("items", &Bag::items);
    }
};

}  // namespace test_model

// The records a list's slots name one after another are read as the graph reads them, also
// where a slot names a record twice or holds null between them.
TEST(SaveClass, ListRecordsInTurnReadAsThroughTheGraph) {
    test_model::Bag bag;
    // Five items give the list's array 8 slots, of which the last three are unused.
    for (int i = 0; i < 5; ++i) bag.items.push_back(Item{"item" + std::to_string(i), i});
    struct Case {
        const char* what;
        // Receives every slot of the array, the unused ones included. The lambdas in the table
        // capture nothing, so they convert to this plain function pointer.
        void (*damage)(std::vector<NrbfValue>& slots);
        bool straight;
    };
    // ReadDirect copes with a null between records but hands over a stream in which a slot refers
    // back to a record that an earlier slot named.
    const Case cases[] = {
        {"in turn", [](std::vector<NrbfValue>&) {}, true},
        {"a null between", [](std::vector<NrbfValue>& s) { s[2] = NrbfNull{}; }, true},
        {"a record named twice", [](std::vector<NrbfValue>& s) { s[2] = s[1]; }, false},
        {"the first named again last", [](std::vector<NrbfValue>& s) { s[4] = s[0]; }, false},
    };
    for (const Case& c : cases) {
        // Built anew for every case, because the damage changes the graph's nodes in place.
        NrbfGraph graph = SaveStream::ToGraph(bag);
        NrbfNode* list = std::get<NrbfNode*>(*graph.root->Member("items"));
        c.damage(std::get<NrbfNode*>(*list->Member("_items"))->values);
        auto bytes = NrbfWriter::Write(graph);
        ASSERT_TRUE(bytes) << c.what;
        test_model::Bag direct;
        EXPECT_EQ(SaveStream::ReadDirect(bytes.Value(), direct), c.straight) << c.what;
        auto through = SaveStream::ReadThroughGraph<test_model::Bag>(bytes.Value());
        auto read = SaveStream::Read<test_model::Bag>(bytes.Value());
        ASSERT_EQ(read.IsOk(), through.IsOk()) << c.what;
        EXPECT_EQ(read.Error(), through.Error()) << c.what;
        if (read) {
            // A Bag has no equality operator, so the two results are compared by the bytes they
            // write.
            EXPECT_EQ(SaveStream::Write(read.Value()).Value(), SaveStream::Write(through.Value()).Value()) << c.what;
        }
    }
}
