/*
 * Checks that library parts are cut out of type names, also inside nested generic arguments, and
 * that generic names are assembled from a base name and its arguments.
 */
#include "platform/serialization/NrbfTypeName.h"

#include <gtest/gtest.h>

using platform::NrbfTypeName;

TEST(NrbfTypeName, StripsLibrariesAtEveryLevel) {
    const char* core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    // The commas within a library's name go with it, but the one between two arguments stays. In
    // the nested row both L1 and L2 disappear while all the brackets remain.
    const std::pair<std::string, std::string> cases[] = {
        {"Tillora.PlayerData", "Tillora.PlayerData"},
        {"Tillora.PlayerData, Game, Version=1.0.0.0", "Tillora.PlayerData"},
        {"Tillora.Item[]", "Tillora.Item[]"},
        {std::string("System.Collections.Generic.List`1[[Tillora.Item, Game, Version=1.0.0.0]]"),
         "System.Collections.Generic.List`1[[Tillora.Item]]"},
        {std::string("System.Collections.Generic.Dictionary`2[[System.String, ") + core + "],[Tillora.Item, Game]]",
         "System.Collections.Generic.Dictionary`2[[System.String],[Tillora.Item]]"},
        {std::string("System.Collections.Generic.KeyValuePair`2[[System.Int32, ") + core + "],[System.Single, " + core +
             "]][]",
         "System.Collections.Generic.KeyValuePair`2[[System.Int32],[System.Single]][]"},
        {std::string("A`1[[B`1[[C, L1]], L2]]"), "A`1[[B`1[[C]]]]"},
        {"Broken`1[[X, Lib", "Broken`1[[X"},   // malformed names give some text, never a crash
        {"]]]", "]]]"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NrbfTypeName::StripLibraries(in), out) << in;
}

TEST(NrbfTypeName, GenericNamesQualifyEachArgument) {
    // The number after the backtick is the count of arguments, and each argument keeps its library
    // within its own brackets.
    EXPECT_EQ(NrbfTypeName::Generic("System.Collections.Generic.List", {"Tillora.Item, Game"}),
              "System.Collections.Generic.List`1[[Tillora.Item, Game]]");
    EXPECT_EQ(NrbfTypeName::Generic("D", {"K, L", "V, L"}), "D`2[[K, L],[V, L]]");
}
