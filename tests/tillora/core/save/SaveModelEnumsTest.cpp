#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tillora/core/data/DataEnums.h"

namespace Tillora {
namespace {

using Members = std::vector<std::pair<std::string, int>>;

// The members of `public enum NAME { A = 1, B = 2, }` in the peers' C# save model, in order.
Members CSharpEnum(const std::string& source, const std::string& name) {
    const std::regex declaration("public enum " + name + R"(\s*\{([^}]*)\})");
    std::smatch found;
    if (!std::regex_search(source, found, declaration)) return {};
    const std::string body = found[1];
    const std::regex member(R"((\w+)\s*=\s*(-?\d+))");
    Members members;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it) {
        members.emplace_back((*it)[1], std::stoi((*it)[2]));
    }
    return members;
}

template <class E>
Members CppEnum() {
    Members members;
    for (const auto& [name, value] : EnumNames(E{})) members.emplace_back(std::string(name), static_cast<int>(value));
    return members;
}

// The runtime peers write and read saves with their own declaration of the save enums; a value
// missing there turns a save holding it into one the peers cannot read, or write back.
TEST(SaveModelEnumsTest, ThePeersSaveModelDeclaresEveryValueOfTheSaveEnums) {
    std::ifstream file(std::string(FARM_SOURCE_DIR) + "/tools/save-model/SaveModel.cs");
    ASSERT_TRUE(file) << "tools/save-model/SaveModel.cs";
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();

    const std::pair<std::string, Members> cases[] = {
        {"InventoryType", CppEnum<InventoryType>()},
        {"AttributeType", CppEnum<AttributeType>()},
        {"BonusType", CppEnum<BonusType>()},
    };
    for (const auto& [name, expected] : cases) {
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(CSharpEnum(source, name), expected) << name;
    }
}

}  // namespace
}  // namespace Tillora
