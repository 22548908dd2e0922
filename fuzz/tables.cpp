// Table loader and checker: the first byte picks one of the twenty tables, the rest is its text; the
// other nineteen are the small test fixtures, so that each input costs milliseconds. Seeds: assets/Json.
#include <fstream>
#include <iterator>
#include <map>

#include "FuzzSupport.h"
#include "engine/resources/TextAssets.h"
#include "game/data/Conf.h"
#include "game/data/TableCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process();
    static const std::map<std::string, std::string> shipped = [] {
        std::map<std::string, std::string> m;
        for (const std::string& name : Conf::TableNames()) {
            std::ifstream in(std::string(BOWBLADE_TABLE_FIXTURES) + "/" + name + ".json", std::ios::binary);
            m[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            eng::TextAssets::Register("Json/" + name, m[name]);
        }
        return m;
    }();
    if (size == 0) return 0;
    const auto& names = Conf::TableNames();
    const std::string& name = names[data[0] % names.size()];
    eng::TextAssets::Register("Json/" + name, fuzz::Text(data + 1, size - 1));
    Conf::Reset();
    TableCheck::LoadEveryTable();
    TableCheck::Run();
    auto it = shipped.find(name);
    eng::TextAssets::Register("Json/" + name, it == shipped.end() ? std::string() : it->second);
    return 0;
}
