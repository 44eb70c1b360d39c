// The settings file comes from the user's folder and may hold anything: the positional reader
// must never crash, hang on a huge entry count or keep more entries than the list holds.
#include "document/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AppSettings settings;
    ParseSettings(settings, std::string_view(reinterpret_cast<const char *>(data), size));
    if (settings.DefiniteParamList.size() > kDefiniteParamCapacity)
        std::abort();
    if (settings.ComPort < 1 || settings.ComPort > 8)
        std::abort();
    // What was read must read back the same after a save.
    AppSettings again;
    ParseSettings(again, FormatSettings(settings));
    if (!(again == settings))
        std::abort();
    return 0;
}
