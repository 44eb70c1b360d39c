// Station lists are typed by the user in the link, write and monitor dialogs and on the command
// line: whatever the text, the parser must end, never overflow, and give stations in 1..254.
#include "comm/job/StationList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (bool allDrives : {false, true}) {
        for (int station : ParseStationList(text, allDrives)) {
            if (station < 1 || station > 254)
                std::abort();
        }
    }
    return 0;
}
