#pragma once

#include <string>
#include <vector>

// Looks for the echo of a loopback probe among the frames that come: the drive returns the
// probe's sub-function and data word, and a data word that is new for each probe can only come
// back once the drive has answered everything it heard before it. The frames before the echo
// are late replies. The echo counts by its station, function and data (upper or lower case),
// whatever became of its check digits: what is wanted is where the drive stands, not a value.
class EchoSearch
{
public:
    // `copies`: 2 when the adapter hands back every request it sends, so that the first copy
    // heard is the adapter's own.
    EchoSearch(const std::string &probe, int copies);

    // Takes the bytes that came; true once the echo came.
    bool Feed(const char *bytes, int count);
    // Whether these bytes, following those fed so far, would bring the echo.
    bool WouldFind(const char *bytes, int count) const;

    bool Found() const { return m_seen >= m_copies; }
    // The echo as it came, once found.
    const std::string &Echo() const { return m_echo; }
    // The whole frames before the echo that were not the echo, taken out as they are read.
    std::vector<std::string> TakeLateFrames();

private:
    bool IsEcho(const std::string &line) const;
    // How many echoes `text` holds, up to the number still wanted; the other whole frames
    // before the last echo go to `others`, the last echo to `echo`.
    int EchoLines(const std::string &text, std::vector<std::string> *others,
                  std::string *echo) const;

    std::string m_probe; // ":SSFF" .. data, without the check digits and CR LF
    int m_copies;
    int m_seen = 0;
    std::string m_echo;
    std::string m_partial; // the start of a frame whose LF has not come yet
    std::vector<std::string> m_late;
};
