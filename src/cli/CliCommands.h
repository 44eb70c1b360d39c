#pragma once

#include <string>
#include <vector>

// The subcommands of qx725ctl. Each takes the arguments after its name and returns the exit
// code: 0 success, 2 bad usage or an error (some commands give 1 a meaning of their own).
using CliArgs = std::vector<std::string>;

int RunParams(const CliArgs &args);
int RunShow(const CliArgs &args);
int RunNew(const CliArgs &args);
int RunScan(const CliArgs &args);
int RunRead(const CliArgs &args);
int RunWrite(const CliArgs &args);
int RunPdf(const CliArgs &args);
int RunCompare(const CliArgs &args);
int RunMonitor(const CliArgs &args);
int RunListen(const CliArgs &args);
int RunLine(const CliArgs &args);
int RunGet(const CliArgs &args);
int RunSet(const CliArgs &args);
int RunHistory(const CliArgs &args);
int RunHistoryUndo(const CliArgs &args);
int RunServe(const CliArgs &args);
int RunPublish(const CliArgs &args);
