// A small window system with the behaviour of user32 that the server and
// its host rely on: window classes, top-level, child and message-only
// windows, window searches, the "Edit" class that keeps its text, posted
// messages, and sent messages that run on the thread owning the window.
//
// A message sent to another thread's window waits in that thread's queue
// until the owner takes it in GetMessageW, or while the owner itself waits
// in a SendMessageW of its own; the sender blocks meanwhile and handles
// messages sent to its own windows. That is how a host blocked in its
// SendMessage(WM_COPYDATA) receives the server's WM_SETTEXT.
//
// All state is guarded by one mutex, which is never held while a window
// procedure runs.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32.h"

namespace {

struct Window {
  std::u16string class_name;
  std::u16string text;
  HWND parent = nullptr;  // nullptr: top-level; HWND_MESSAGE: message-only
  std::thread::id owner;
  WNDPROC proc = nullptr;
  std::vector<HWND> children;  // in creation order
};

struct ThreadQueue;

struct SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  LRESULT result = 0;
  bool done = false;
  ThreadQueue* sender;
};

struct ThreadQueue {
  std::deque<MSG> posted;
  std::deque<SentMessage*> sent;
  std::condition_variable wake;
  bool quit = false;
  int quit_code = 0;
};

std::mutex g_mutex;
std::map<std::u16string, WNDPROC> g_classes;  // by class name folded to lower case
std::map<HWND, Window> g_windows;
std::vector<HWND> g_top_level;     // newest first, as new windows go on top
std::vector<HWND> g_message_only;  // newest first
std::map<std::thread::id, std::unique_ptr<ThreadQueue>> g_queues;
std::uintptr_t g_next_handle = 0x10010;

std::u16string Fold(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

std::u16string_view View(LPCWSTR s) { return s ? std::u16string_view(s) : std::u16string_view(); }

Window* Find(HWND hwnd) {
  const auto it = g_windows.find(hwnd);
  return it == g_windows.end() ? nullptr : &it->second;
}

void FinishSent(SentMessage* sm, LRESULT result);

// A thread's windows and queue go away with the thread, as they do on
// Windows; messages still waiting for it are answered with 0.
struct ThreadExit {
  ~ThreadExit();
};

// The queue of the calling thread; the caller holds g_mutex.
ThreadQueue& MyQueue() {
  thread_local ThreadExit on_exit;
  (void)on_exit;
  std::unique_ptr<ThreadQueue>& q = g_queues[std::this_thread::get_id()];
  if (!q) q = std::make_unique<ThreadQueue>();
  return *q;
}

void Unlink(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  for (HWND child : std::vector<HWND>(w->children)) Unlink(child);
  if (w->parent == nullptr) {
    std::erase(g_top_level, hwnd);
  } else if (w->parent == HWND_MESSAGE) {
    std::erase(g_message_only, hwnd);
  } else if (Window* parent = Find(w->parent)) {
    std::erase(parent->children, hwnd);
  }
  g_windows.erase(hwnd);
}

ThreadExit::~ThreadExit() {
  std::lock_guard lock(g_mutex);
  const std::thread::id me = std::this_thread::get_id();
  std::vector<HWND> mine;
  for (const auto& [hwnd, w] : g_windows) {
    if (w.owner == me) mine.push_back(hwnd);
  }
  for (HWND hwnd : mine) Unlink(hwnd);
  const auto it = g_queues.find(me);
  if (it == g_queues.end()) return;
  for (SentMessage* sm : it->second->sent) FinishSent(sm, 0);
  g_queues.erase(it);
}

// The caller holds g_mutex.
void FinishSent(SentMessage* sm, LRESULT result) {
  sm->result = result;
  sm->done = true;
  sm->sender->wake.notify_all();
}

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  WNDPROC proc;
  {
    std::lock_guard lock(g_mutex);
    const Window* w = Find(hwnd);
    if (!w) return 0;
    proc = w->proc;
  }
  return proc(hwnd, msg, wparam, lparam);
}

// Runs one message that another thread sent; called with `lock` held and
// returns with it held.
void HandleSent(std::unique_lock<std::mutex>& lock, ThreadQueue& q) {
  SentMessage* sm = q.sent.front();
  q.sent.pop_front();
  lock.unlock();
  const LRESULT result = CallProc(sm->hwnd, sm->msg, sm->wparam, sm->lparam);
  lock.lock();
  FinishSent(sm, result);
}

bool Matches(const Window& w, LPCWSTR class_name, LPCWSTR window_name) {
  if (class_name && Fold(w.class_name) != Fold(View(class_name))) return false;
  if (window_name && Fold(w.text) != Fold(View(window_name))) return false;
  return true;
}

HWND Search(const std::vector<HWND>& list, HWND after, LPCWSTR class_name, LPCWSTR window_name) {
  auto it = list.begin();
  if (after) {
    it = std::find(list.begin(), list.end(), after);
    if (it == list.end()) return nullptr;
    ++it;
  }
  for (; it != list.end(); ++it) {
    if (Matches(g_windows.at(*it), class_name, window_name)) return *it;
  }
  return nullptr;
}

struct EditClass {
  EditClass() { g_classes[u"edit"] = DefWindowProcW; }
} g_edit_class;

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  std::lock_guard lock(g_mutex);
  const std::u16string name = Fold(View(wc->lpszClassName));
  if (name.empty() || g_classes.count(name)) return 0;
  g_classes[name] = wc->lpfnWndProc;
  return static_cast<ATOM>(0xC000 + g_classes.size());
}

HWND CreateWindowExW(DWORD, LPCWSTR class_name, LPCWSTR window_name, DWORD, int, int, int, int, HWND parent,
                     HMENU, HINSTANCE, LPVOID) {
  std::lock_guard lock(g_mutex);
  MyQueue();
  if (!class_name) return nullptr;
  const auto cls = g_classes.find(Fold(View(class_name)));
  if (cls == g_classes.end()) return nullptr;
  Window* parent_window = nullptr;
  if (parent && parent != HWND_MESSAGE && !(parent_window = Find(parent))) return nullptr;
  const HWND hwnd = reinterpret_cast<HWND>(g_next_handle);
  g_next_handle += 4;
  Window& w = g_windows[hwnd];
  w.class_name = View(class_name);
  w.text = View(window_name);
  w.parent = parent;
  w.owner = std::this_thread::get_id();
  w.proc = cls->second;
  if (parent_window) {
    parent_window->children.push_back(hwnd);
  } else if (parent == HWND_MESSAGE) {
    g_message_only.insert(g_message_only.begin(), hwnd);
  } else {
    g_top_level.insert(g_top_level.begin(), hwnd);
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  {
    std::lock_guard lock(g_mutex);
    const Window* w = Find(hwnd);
    // Only the owning thread may destroy a window.
    if (!w || w->owner != std::this_thread::get_id()) return 0;
  }
  CallProc(hwnd, WM_DESTROY, 0, 0);
  std::lock_guard lock(g_mutex);
  Unlink(hwnd);
  return 1;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard lock(g_mutex);
  return Find(hwnd) != nullptr;
}

HWND FindWindowW(LPCWSTR class_name, LPCWSTR window_name) {
  return FindWindowExW(nullptr, nullptr, class_name, window_name);
}

HWND FindWindowExW(HWND parent, HWND child_after, LPCWSTR class_name, LPCWSTR window_name) {
  std::lock_guard lock(g_mutex);
  if (parent == HWND_MESSAGE) return Search(g_message_only, child_after, class_name, window_name);
  if (parent == nullptr) {
    // Without a parent both top-level and message-only windows are found.
    if (HWND found = Search(g_top_level, child_after, class_name, window_name)) return found;
    return child_after ? nullptr : Search(g_message_only, nullptr, class_name, window_name);
  }
  const Window* w = Find(parent);
  return w ? Search(w->children, child_after, class_name, window_name) : nullptr;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  std::unique_lock lock(g_mutex);
  if (hwnd && !Find(hwnd)) return -1;
  ThreadQueue& q = MyQueue();
  const auto wanted = [&](const MSG& m) {
    if (hwnd && m.hwnd != hwnd && m.message != WM_QUIT) return false;
    return (filter_min == 0 && filter_max == 0) || (m.message >= filter_min && m.message <= filter_max);
  };
  for (;;) {
    if (!q.sent.empty()) {
      HandleSent(lock, q);
      continue;
    }
    const auto it = std::find_if(q.posted.begin(), q.posted.end(), wanted);
    if (it != q.posted.end()) {
      *msg = *it;
      q.posted.erase(it);
      return msg->message == WM_QUIT ? 0 : 1;
    }
    if (q.quit) {
      q.quit = false;
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, 0, {0, 0}};
      return 0;
    }
    q.wake.wait(lock);
  }
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  {
    std::lock_guard lock(g_mutex);
    const Window* w = Find(msg->hwnd);
    if (!w || w->owner != std::this_thread::get_id()) return 0;
  }
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_SETTEXT: {
      std::lock_guard lock(g_mutex);
      Window* w = Find(hwnd);
      if (!w) return 0;
      w->text = View(reinterpret_cast<LPCWSTR>(lparam));  // a null text empties the window
      return 1;
    }
    case WM_GETTEXT: {
      std::lock_guard lock(g_mutex);
      const Window* w = Find(hwnd);
      auto* buffer = reinterpret_cast<WCHAR*>(lparam);
      if (!w || !buffer || wparam == 0) return 0;
      const std::size_t n = std::min<std::size_t>(w->text.size(), wparam - 1);
      std::copy_n(w->text.data(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard lock(g_mutex);
      const Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  std::unique_lock lock(g_mutex);
  ThreadQueue& me = MyQueue();
  const Window* w = Find(hwnd);
  if (!w) return 0;
  if (w->owner == std::this_thread::get_id()) {
    lock.unlock();
    return CallProc(hwnd, msg, wparam, lparam);
  }
  const auto owner = g_queues.find(w->owner);
  if (owner == g_queues.end()) return 0;
  SentMessage sm{hwnd, msg, wparam, lparam, 0, false, &me};
  owner->second->sent.push_back(&sm);
  owner->second->wake.notify_all();
  while (!sm.done) {
    if (!me.sent.empty()) {
      HandleSent(lock, me);
    } else {
      me.wake.wait(lock);
    }
  }
  return sm.result;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  std::lock_guard lock(g_mutex);
  ThreadQueue* q = &MyQueue();
  if (hwnd) {
    const Window* w = Find(hwnd);
    if (!w) return 0;
    const auto owner = g_queues.find(w->owner);
    if (owner == g_queues.end()) return 0;
    q = owner->second.get();
  }
  q->posted.push_back(MSG{hwnd, msg, wparam, lparam, 0, {0, 0}});
  q->wake.notify_all();
  return 1;
}

void PostQuitMessage(int exit_code) {
  std::lock_guard lock(g_mutex);
  ThreadQueue& q = MyQueue();
  q.quit = true;
  q.quit_code = exit_code;
  q.wake.notify_all();
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard lock(g_mutex);
  Window* w = Find(hwnd);
  if (!w || index != GWLP_WNDPROC || value == 0) return 0;
  const WNDPROC old = w->proc;
  w->proc = reinterpret_cast<WNDPROC>(value);
  return reinterpret_cast<LONG_PTR>(old);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return proc ? proc(hwnd, msg, wparam, lparam) : 0;
}
