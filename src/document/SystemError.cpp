#include "document/SystemError.h"

#include <cstring>

std::string SystemErrorName(int error)
{
    const char *name = ::strerrorname_np(error);
    return name != nullptr ? name : "errno " + std::to_string(error);
}

std::string SystemErrorText(int error)
{
    // strerror() would follow LC_MESSAGES once the desktop program has set its locale; the
    // untranslated description reads the same in every log and can be searched for.
    const char *description = ::strerrordesc_np(error);
    return SystemErrorName(error) + ": "
           + (description != nullptr ? description : "Unknown error " + std::to_string(error));
}
