#pragma once

#include <string>

// What a server tells whoever shows it (the command line's stderr, the desktop's status bar),
// on the server's own thread: a client came, left or was turned away, with the number of
// clients connected afterwards.
class ShareEvents
{
public:
    virtual ~ShareEvents() = default;

    virtual void ClientCame(const std::string &client, int clients) = 0;
    // `why` in the command line's words: "closed", "idle", "bad stream" ...
    virtual void ClientLeft(const std::string &client, const std::string &why, int clients) = 0;
};
