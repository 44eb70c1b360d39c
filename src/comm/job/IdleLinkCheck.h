#pragma once

#include <functional>
#include <string>

class CDriveProtocol;
class Prompts;

// Between jobs, on an idle link: whether the device or the server of the open port went away
// meanwhile (a server stopped, a cable pulled, an adapter unplugged). When it did, the link is
// taken down as a request that failed for that reason would take it down: the port is closed,
// the protocol's loss listener (the link's owner) is told, the communication log gets the
// error, and the user one message; `linkDown` runs before that message, for a status bar to
// show the loss while the message waits. Sends nothing and takes no input, so it may run as
// often as the owner likes; returns the error, or 0 while the link is there (or no port is
// open).
int CheckIdleLink(CDriveProtocol &protocol, Prompts &prompts,
                  const std::function<void()> &linkDown = {});
