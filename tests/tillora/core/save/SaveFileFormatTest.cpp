/*
 * Checks the save format against a file the runtime wrote: the sample must be written to the same
 * bytes, and the file must load with its values and table orders intact. Round trips are judged by
 * writing the loaded data again and comparing streams, so a lost entry or a changed order shows as
 * a byte difference. Damaged streams, and a folder in place of the file, must give no data and one
 * logged error, after which AutoLoad starts a new game. The tests put files into a SaveFolder
 * first and then load them by save name, without the extension.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/serialization/SaveStream.h"
#include "tests/tillora/core/fixtures/SampleSave.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {
namespace {

using fixtures::BuildSampleSave;
using fixtures::FixturePath;
using fixtures::SaveFolder;

// Collects keys in the table's own iteration order and does not sort them, so comparing the result
// with a list checks order as well as content.
template <class K, class V>
std::vector<K> KeysOf(const KeyedTable<K, V>& table) {
    std::vector<K> keys;
    for (const auto& [key, value] : table) keys.push_back(key);
    return keys;
}

// A failed write is recorded as a non-fatal failure and gives an empty vector, so the calling test
// goes on to its own comparison instead of reading a value that is not there.
std::vector<uint8_t> Bytes(const PlayerData& data) {
    auto written = platform::SaveStream::Write(data);
    EXPECT_TRUE(written) << written.Error();
    return written ? written.Value() : std::vector<uint8_t>{};
}

// GoogleTest builds a new fixture object for each test, so each one gets its own SaveFolder.
class SaveFileFormatTest : public ::testing::Test {
protected:
    SaveFolder folder;
};

// The runtime that defines the format wrote this file from the same sample (tools/tillora-save-peer),
// and reads our bytes back equal: the two writers agree byte for byte.
TEST_F(SaveFileFormatTest, SampleIsWrittenExactlyAsTheRuntimeWritesIt) {
    const auto fixture = SaveFolder::Read(FixturePath("player_full.tillora"));
    // Stops here on an empty fixture, because comparing against no bytes would say nothing about
    // the writer.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(Bytes(*BuildSampleSave()), fixture);
}

TEST_F(SaveFileFormatTest, FileOfTheRuntimeLoadsWithEveryRecordInFileOrder) {
    // The fixture is copied to the name that Load is asked for; the extension is part of the file
    // name but not of the save name.
    SaveFolder::Write(folder / "farm_two.tillora", SaveFolder::Read(FixturePath("player_full.tillora")));
    PlayerData* data = PlayerData::Load("farm_two");
    ASSERT_NE(data, nullptr);

    EXPECT_EQ(data->filename, "farm_two");
    EXPECT_EQ(data->version, "0.1.0");
    EXPECT_EQ(data->last_save, fixtures::SampleSaveTime());
    EXPECT_EQ(data->world_seed, 777);
    EXPECT_EQ(data->current_scene, "Meadow");
    EXPECT_EQ(data->current_entry_index, -1);
    EXPECT_EQ(data->day, 4);
    EXPECT_FLOAT_EQ(data->day_time, 21.75f);
    EXPECT_FALSE(data->new_day);
    EXPECT_FLOAT_EQ(data->sfx_volume, 0.6f);

    auto p0 = data->GetPlayerCharacter(0);
    EXPECT_EQ(p0->gold, 320);
    EXPECT_EQ(p0->position, Vector3Data(3.5f, 0.25f, -7));
    // Removed entries left their places to later ones, and the file kept that order.
    EXPECT_EQ(KeysOf(p0->attributes),
              (std::vector<AttributeType>{AttributeType::Hunger, AttributeType::Energy, AttributeType::Thirst}));
    EXPECT_EQ(KeysOf(p0->timed_bonus_effects), (std::vector<BonusType>{BonusType::ColdResist, BonusType::ArmorBoost}));
    EXPECT_EQ(KeysOf(p0->crafted_count), (std::vector<std::string>{"rope", "hoe", "torch"}));
    EXPECT_EQ(KeysOf(p0->unlocked_ids), (std::vector<std::string>{"fence", "boat"}));
    EXPECT_EQ(p0->GetKillCount("wolf"), 3);
    EXPECT_FLOAT_EQ(p0->GetTotalTimedBonus(BonusType::ColdResist), 6);
    EXPECT_EQ(FindRecord(p0->pets, std::string("petB"))->pet_id, "cat");
    EXPECT_TRUE(data->GetPlayerCharacter(1)->attributes.Empty());

    // The lookup passes None, yet the record comes back as Inventory: for a record that is already
    // there, the stored type counts and not the one asked with.
    auto inv = data->GetInventory(InventoryType::None, 0);
    EXPECT_EQ(inv->type, InventoryType::Inventory);
    EXPECT_EQ(inv->size, 24);
    // Slot 2 stands before slot 0, so the keys are in table order and not in slot order.
    EXPECT_EQ(KeysOf(inv->items), (std::vector<int>{2, 0}));
    EXPECT_EQ(*inv->GetItem(0), InventoryItemData("apple", 4, 10.5f, "uidApple2"));
    auto equip = data->GetEquipInventory(InventoryType::None, 0);
    EXPECT_EQ(equip->GetEquippedItem(EquipSlot::Backpack)->uid, "uidBag");
    // A bag's contents are an inventory of their own, keyed by the uid of the bag item: the
    // equipped backpack is "uidBag", and so is this inventory.
    EXPECT_EQ(data->GetInventory(InventoryType::None, "uidBag")->CountItem("rope"), 2);
    // Read after the lookups above, so the exact list of four also shows that none of them added
    // an inventory.
    EXPECT_EQ(KeysOf(data->inventories),
              (std::vector<std::string>{"player_0", "player_equip_0", "uidBag", "chest_01"}));

    EXPECT_EQ(KeysOf(data->unique_ids), (std::vector<std::string>{"rock_05_hp", "chest_01_count", "gate_02_state"}));
    // The text mixes characters that take two bytes in UTF-8 with ones that take three, so a
    // length counted in characters instead of bytes would not read back.
    EXPECT_EQ(data->GetCustomString("note_02_text"), "Gr\u00FC\u00DFe, \u00FCnd \u65E5\u672C");
    EXPECT_TRUE(data->IsObjectRemoved("rock_07"));
    EXPECT_TRUE(data->IsObjectHidden("gate_01"));
    EXPECT_TRUE(data->HasHiddenState("gate_02"));
    EXPECT_EQ(data->GetDroppedItem("drop_01")->quantity, 2);
    EXPECT_EQ(data->GetConstructed("build_01")->rot, QuaternionData(0, 0.70710677f, 0, 0.70710677f));
    EXPECT_EQ(data->GetSowedPlant("plant_03")->growth_stage, 2);
    EXPECT_EQ(data->GetCharacter("char_01")->character_id, "chicken");
    EXPECT_FLOAT_EQ(data->GetSpawnedObject("spawn_01")->scale, 1.25f);
    EXPECT_EQ(data->GetSceneObject("npc_01")->pos, Vector3Data(7, 0, -3));
    EXPECT_EQ(data->GetWorldRegrowth("regrow_01")->layer, 9);
}

// Saved through the game's own path and read back, the data writes the same stream again: every
// table, its order and its bookkeeping came back.
TEST_F(SaveFileFormatTest, FullDataSavesAndLoadsBackEqual) {
    auto sample = BuildSampleSave();
    const auto before = Bytes(*sample);
    ASSERT_TRUE(PlayerData::Save("farm_two", sample));
    // Save stamps the present time and version; compare with what it wrote.
    const auto stamped = Bytes(*sample);
    // Save changes the very object it is given. Had the bytes stayed equal, the stamp would be
    // missing and the comparison with the loaded data would prove less.
    ASSERT_NE(before, stamped);

    // Drops the current data so that Load has to build it from the file. The sample pointer still
    // owns the old object, so its address cannot be reused, and a different address below really
    // means a different object.
    PlayerData::Unload();
    PlayerData* loaded = PlayerData::Load("farm_two");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, sample.get());
    EXPECT_EQ(Bytes(*loaded), stamped);
    EXPECT_EQ(loaded->last_save, sample->last_save);
    EXPECT_EQ(KeysOf(loaded->GetPlayerCharacter(0)->crafted_count), (std::vector<std::string>{"rope", "hoe", "torch"}));
}

// After a load, the order rule goes on from the file's order: the next entry takes the place of
// the next removal, not the end.
TEST_F(SaveFileFormatTest, TableReadFromAFileKeepsTheOrderRuleForLaterChanges) {
    SaveFolder::Write(folder / "farm_two.tillora", SaveFolder::Read(FixturePath("player_full.tillora")));
    PlayerData* data = PlayerData::Load("farm_two");
    ASSERT_NE(data, nullptr);
    // The table starts as rock_05_hp, chest_01_count, gate_02_state. Nothing has been removed yet,
    // so a_hp goes to the end as the fourth entry. The two removals then free places 2 and 1,
    // which are filled in reverse order of removal: b_hp gets place 1 and c_hp place 2. With no
    // free place left, d_hp is appended as the fifth.
    data->SetCustomInt("a_hp", 1);
    data->RemoveCustomInt("chest_01_count");
    data->RemoveCustomInt("rock_05_hp");
    data->SetCustomInt("b_hp", 2);   // takes rock_05_hp's place, the latest removal
    data->SetCustomInt("c_hp", 3);   // then chest_01_count's
    data->SetCustomInt("d_hp", 4);
    EXPECT_EQ(KeysOf(data->unique_ids), (std::vector<std::string>{"b_hp", "c_hp", "gate_02_state", "a_hp", "d_hp"}));
}

// Holds a function instead of the bytes, so a case that needs the fixture file reads it when its
// test runs and not while the tests are being registered.
struct DamagedCase {
    const char* name;
    std::vector<uint8_t> (*bytes)();

    // GoogleTest finds this by argument lookup and prints the case name where it would otherwise
    // dump the raw bytes of the struct.
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<uint8_t> NotAStream() { return {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'a', 'r', 'm'}; }
std::vector<uint8_t> Empty() { return {}; }
std::vector<uint8_t> Truncated() {
    auto bytes = SaveFolder::Read(FixturePath("player_full.tillora"));
    bytes.resize(bytes.size() / 2);
    return bytes;
}
// The stream itself is well formed; what is wrong is that its root is an InventoryData where the
// load expects a PlayerData.
std::vector<uint8_t> AnotherRootClass() {
    InventoryData inventory(InventoryType::Storage, "chest");
    return platform::SaveStream::Write(inventory).Value();
}
// Everything up to the last byte is a good stream, so the fault shows only if the reader checks
// that nothing follows the end.
std::vector<uint8_t> TrailingBytes() {
    auto bytes = SaveFolder::Read(FixturePath("player_full.tillora"));
    bytes.push_back(0);
    return bytes;
}
std::vector<uint8_t> CorruptedLength() {
    auto bytes = SaveFolder::Read(FixturePath("player_full.tillora"));
    // The first string of the stream is the library name; give it a length past the end.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        // The record is a type byte, a four-byte library id and then the name, so the name's
        // length starts at offset 5. Lengths are stored seven bits to a byte, low bits first, with
        // the top bit saying that another byte follows. Two bytes of 0xFF therefore give 127 + 127
        // * 128 = 16383 at the least, and the byte after them is read as part of the length too.
        if (bytes[i] == 0x0C) {   // BinaryLibrary record
            bytes[i + 5] = 0xFF;
            bytes[i + 6] = 0xFF;
            break;
        }
    }
    return bytes;
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    SaveFolder folder;
};

TEST_P(DamagedSaveTest, LoadLogsTheFaultAndYieldsNoData) {
    SaveFolder::Write(folder / "player.tillora", GetParam().bytes());
    platform::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile<PlayerData>("player"), nullptr);
    // Counted before the loads further down, which may log again. The assertion also guards the
    // access to the first entry.
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    const std::string& text = log.Entries()[0].text;
    const std::string named = "Error Loading Data \"" + SaveSystem::GetFilePath("player") + "\": ";
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest of the text.
    EXPECT_EQ(text.rfind(named, 0), 0u) << "the message names the damaged file: " << text;
    EXPECT_GT(text.size(), named.size()) << "the message names the fault";

    // A failed load must not leave half-read data behind as the current data, so Get is checked as
    // well.
    EXPECT_EQ(PlayerData::Load("player"), nullptr);
    EXPECT_EQ(PlayerData::Get(), nullptr);
    // The game then starts new data under that name.
    PlayerData* fresh = PlayerData::AutoLoad("player");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsNewGame());
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveTest,
                         ::testing::Values(DamagedCase{"NotAStream", &NotAStream}, DamagedCase{"Empty", &Empty},
                                           DamagedCase{"Truncated", &Truncated},
                                           DamagedCase{"AnotherRootClass", &AnotherRootClass},
                                           DamagedCase{"TrailingBytes", &TrailingBytes},
                                           DamagedCase{"CorruptedLength", &CorruptedLength}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder where the file belongs is read as a damaged file is: logged, and new data is made;
// the folder stays, and is offered as no save.
TEST(SaveFolderInPlace, ALoadLogsTheFolderAndTheGameStartsNewData) {
    SaveFolder folder;
    // Writing a file below "slot.tillora" is what makes that path a folder.
    SaveFolder::Write(folder / "slot.tillora/inside.txt", {'x'});
    platform::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile<PlayerData>("slot"), nullptr);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].text,
              "Error Loading Data \"" + folder / "slot.tillora" + "\": a folder stands where the save file belongs");
    PlayerData* fresh = PlayerData::AutoLoad("slot");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsNewGame());
    EXPECT_EQ(fresh->filename, "slot");
    // The folder has the right extension but is no save to any of these calls. The file inside
    // must outlive DeleteFile, so a delete that removed folders with their contents would fail
    // here.
    EXPECT_FALSE(SaveSystem::DoesFileExist("slot"));
    EXPECT_TRUE(SaveSystem::GetAllSave().empty());
    EXPECT_FALSE(SaveSystem::DeleteFile("slot"));
    EXPECT_EQ(SaveFolder::Read(folder / "slot.tillora/inside.txt"), std::vector<uint8_t>{'x'});
}

}  // namespace
}  // namespace Tillora
