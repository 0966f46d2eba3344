#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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
    const std::string head = "public enum " + name;
    size_t at = source.find(head);
    while (at != std::string::npos && std::isalnum(static_cast<unsigned char>(source[at + head.size()]))) {
        at = source.find(head, at + 1);   // a longer name that starts with this one
    }
    const size_t open = at == std::string::npos ? at : source.find('{', at);
    const size_t close = source.find('}', open);
    if (at == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    std::stringstream body(source.substr(open + 1, close - open - 1));
    Members members;
    std::string member;
    while (std::getline(body, member, ',')) {
        const size_t equals = member.find('=');
        if (equals == std::string::npos) continue;   // the space after the last comma
        std::stringstream left(member.substr(0, equals)), right(member.substr(equals + 1));
        std::string key;
        int value = 0;
        if (left >> key && right >> value) members.emplace_back(key, value);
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
