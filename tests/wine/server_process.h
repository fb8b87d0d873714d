#pragma once
// A server started as the host starts it: CreateProcess in a working
// directory of the caller's choosing, standard output and standard error
// read through pipes by threads of their own, so that the host's thread
// stays free to handle the messages the server sends it.

#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Server_process {
  HANDLE process = nullptr;
  HANDLE output_event = nullptr;  // signalled whenever the server writes
  std::mutex mutex;               // guards out and err, which the readers fill
  std::string out, err;
  std::thread out_reader, err_reader;
};

// Starts exe with args in dir. Returns 0, or GetLastError() of what failed.
DWORD Start_server(Server_process& server, const std::wstring& exe, const std::wstring& dir,
                   const std::vector<std::wstring>& args);

std::string Standard_output(Server_process& server);
std::string Standard_error(Server_process& server);
bool Has_ended(const Server_process& server);

// After the process has ended: waits for the readers to reach the end of
// both pipes, so that nothing written is missed, and gives the exit status.
DWORD Collect(Server_process& server);
