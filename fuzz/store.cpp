// Opening a save: the input is the file found where the store lives. It is opened, read, written and
// closed; whatever it held, the run goes on. Seeds: a fresh store, one with values, one mid-WAL.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    fuzz::Process();
    static const std::string dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "bowblade-fuzz-store-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const std::string path = dir + "/profile.db";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        eng::KeyValueStore store(path);
        (void)store.GetInt("Gold");
        (void)store.GetString("PlayerName");
        (void)store.GetFloat("Volume");
        store.SetInt("Gold", 5);
        store.SetString("PlayerName", "Hunter");
        store.DeleteKey("Stage");
        store.Flush(std::chrono::seconds(5));
    }
    eng::KeyValueStore again(path);  // what was written reads back
    if (again.IsOpen() && again.GetInt("Gold") != 5) std::abort();
    return 0;
}
