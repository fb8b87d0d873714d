/*
 * Launches a child process with its output and error redirected into two pipes and gathers what it
 * writes. Start_server gives each read end to a thread running Read_all, which appends to the
 * shared strings under the mutex. Standard_output and Standard_error copy under the same lock, so
 * they can be called while the child still writes. The threads hold pointers into the
 * Server_process, so it must stay in place until Collect has joined them.
 */
#include "server_process.h"

namespace {

void Read_all(HANDLE pipe, Server_process* server, std::string* sink) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    {
      std::lock_guard lock(server->mutex);
      sink->append(buffer, n);
    }
    // Signalled after the append, so a woken thread finds the new text. The event resets itself,
    // and several chunks may merge into one wake-up.
    SetEvent(server->output_event);
  }
  CloseHandle(pipe);
}

// An empty argument becomes "", since it would otherwise vanish from the command line; a b becomes
// "a b".
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring q = L"\"";
  for (wchar_t c : arg) {
    if (c == L'"') q += L'\\';
    q += c;
  }
  return q + L"\"";
}

}  // namespace

DWORD Start_server(Server_process& server, const std::wstring& exe, const std::wstring& dir,
                   const std::vector<std::wstring>& args) {
  // Inheritable write ends for the child; the read ends stay ours alone,
  // or the pipes would never report their end. The scenarios start their
  // servers one after another, so no server inherits another's pipes.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out_read, out_write, err_read, err_write;
  if (!CreatePipe(&out_read, &out_write, &inherit, 0)) return GetLastError();
  if (!CreatePipe(&err_read, &err_write, &inherit, 0)) return GetLastError();
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                           nullptr);

  std::wstring command_line = Quoted(exe);
  for (const std::wstring& arg : args) command_line += L" " + Quoted(arg);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nul;
  si.hStdOutput = out_write;
  si.hStdError = err_write;
  PROCESS_INFORMATION pi{};
  // A desktop host starts its helper without a console window.
  const BOOL started = CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, dir.c_str(), &si, &pi);
  // Saved before the CloseHandle calls, which may overwrite the last error.
  const DWORD error = started ? 0 : GetLastError();
  // While the parent kept its own write ends open, the readers would never see the end of the
  // pipes and Collect would block.
  CloseHandle(out_write);
  CloseHandle(err_write);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!started) {
    CloseHandle(out_read);
    CloseHandle(err_read);
    return error;
  }
  CloseHandle(pi.hThread);
  server.process = pi.hProcess;
  server.output_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  server.out_reader = std::thread(Read_all, out_read, &server, &server.out);
  server.err_reader = std::thread(Read_all, err_read, &server, &server.err);
  return 0;
}

std::string Standard_output(Server_process& server) {
  std::lock_guard lock(server.mutex);
  return server.out;
}

std::string Standard_error(Server_process& server) {
  std::lock_guard lock(server.mutex);
  return server.err;
}

// A process that never started counts as ended; the zero timeout makes this a poll.
bool Has_ended(const Server_process& server) {
  return server.process == nullptr || WaitForSingleObject(server.process, 0) == WAIT_OBJECT_0;
}

DWORD Collect(Server_process& server) {
  if (server.out_reader.joinable()) server.out_reader.join();
  if (server.err_reader.joinable()) server.err_reader.join();
  DWORD status = 0;
  GetExitCodeProcess(server.process, &status);
  return status;
}
