/*
 * Reads the drive's model, then writes the values through a CBlockWriter tied to a journal record
 * made for this call. The model has to come first because the record needs it before the writer
 * starts.
 */
#include "comm/job/StationWrite.h"

#include "comm/job/BlockWriter.h"
#include "comm/job/JournalRecord.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"

StationWriteOutcome WriteOnRecord(CDriveProtocol &protocol, bool blocks, int station,
                                  const std::map<int, std::uint16_t> &values,
                                  const JournalWriter &onRecordFor)
{
    StationWriteOutcome outcome;
    std::uint16_t model = 0;
    if (const TransactResult read = protocol.ReadRegister(station, DriveRegister::Model, &model);
        read != ReplyOk) {
        outcome.failure = read;
        outcome.failureReply = protocol.LastReply();
        // No record exists yet and nothing was written, but each value still gets a Failed result,
        // so the caller finds one per parameter here too.
        for (const auto &[id, value] : values)
            outcome.results.push_back({id, WriteStatus::Failed, 0, "未发送"});
        return outcome;
    }
    CJournalRecord record(protocol.PortName());
    record.SetModel(model);
    record.SetWriter(onRecordFor);
    CBlockWriter writer(protocol, blocks, &record);
    outcome.results = writer.Write(station, values);
    outcome.refused = writer.Refused();
    // The record ends with this function, so its error is copied into the outcome.
    outcome.journalError = record.Error();
    outcome.failure = writer.Failure();
    outcome.failureReply = writer.FailureReply();
    return outcome;
}
