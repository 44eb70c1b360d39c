#pragma once

// Whether a reply that passed the frame check answers the request it came for. A function-03
// reply does not name its register, so a reply that comes late, after its request was given
// up, looks like the answer to the next read of the same station; what can be compared is
// compared, and the line is kept in step by other means (CDriveProtocol).
//
// The answer a request calls for: from the station asked, with the function asked or its
// exception form (11 characters); a read of n registers carries the byte count 2n in 11 + 4n
// characters; a single-register write (06) echoes register and value, a parameter write (10)
// names register and count, a loopback (08) returns its sub-function and data word, each in
// 17 characters.
bool AnswersRequest(const char *request, int requestLength, const char *reply, int replyLength);

// The station a request frame goes to and its function code, from their hex pairs.
int RequestStation(const char *request);
int RequestFunction(const char *request);

// Whether a parameter can hold this raw value: within its range, for every parameter that has
// one (a read-only value without a range can hold anything).
bool PlausibleParameterValue(int id, unsigned raw);
