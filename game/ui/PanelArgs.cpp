/*
 * Logs arguments that PanelArgs::Get could not deliver. The set of reports already made is shared
 * by all PanelArgs objects, so a screen that reads a bad argument repeatedly logs it once.
 */
#include "game/ui/PanelArgs.h"

#include <set>
#include <tuple>

#include "engine/core/Statics.h"
#include "engine/util/Log.h"
#include "engine/util/TypeName.h"

namespace {
std::set<std::pair<std::string, size_t>>& Reported() {
    static std::set<std::pair<std::string, size_t>> told;
    return told;
}
const bool registered = eng::Statics::AddReset([] { Reported().clear(); });
}  // namespace

void PanelArgs::Report(size_t index, const std::type_info& wanted, const std::type_info* got) const {
    const std::string screen = screen_.empty() ? "a screen" : screen_;
    // The wanted type is not part of the key: once position 1 was logged as missing, a wrong type
    // there stays silent.
    if (!Reported().insert({screen, index}).second) return;
    if (!got)
        BB_LOG_ERROR("{}: argument {} is missing (wanted {}); shown with {} argument(s)", screen, index,
                     eng::SimpleTypeName(wanted), values_.size());
    else
        BB_LOG_ERROR("{}: argument {} is {}, not {}", screen, index,
                     *got == typeid(eng::Ref<eng::Object>) ? "a scene object of another type" : eng::SimpleTypeName(*got),
                     eng::SimpleTypeName(wanted));
}
