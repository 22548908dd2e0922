// services.json, the settings file a player may edit. Seed: the defaults the game writes.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "game/services/ServiceConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process();
    {
        std::ofstream out(ServiceConfig::FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ServiceConfig::Reload();
    for (const std::string& name : ServiceConfig::EventNames()) (void)ServiceConfig::EventToken(name);
    return 0;
}
