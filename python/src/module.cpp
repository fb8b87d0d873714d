// furigana._furigana: the C library (furigana.h) for Python. An Annotator
// holds one furigana_annotator; the GIL is let go while the library
// annotates, and annotate_many shares the texts out among threads of its
// own, one per core. The library's errors become furigana.Error.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "furigana.h"

namespace py = pybind11;

namespace {

// Thrown when a library call reports failure; the registration at the end of the module maps it to
// the Python exception.
struct Library_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lets the unique_ptr close the annotator, also when the constructor throws after taking it over.
struct Close {
  void operator()(furigana_annotator* a) const { furigana_close(a); }
};

// The UTF-8 bytes of `text`; characters that surrogateescape made of
// bytes that were not UTF-8 become those bytes again.
std::string Utf8_of(const py::handle& text) {
  if (!PyUnicode_Check(text.ptr())) throw py::type_error("furigana: a text must be a str");
  Py_ssize_t size = 0;
  // The buffer belongs to the str object, so its bytes are copied; the copy can then be read
  // without the GIL.
  if (const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size)) {
    return std::string(data, static_cast<std::size_t>(size));
  }
  // A lone surrogate makes the strict conversion fail and leaves a Python error set, which has to
  // be cleared before the next Python call. A byte 0xFF held as U+DCFF then comes out as 0xFF
  // again.
  PyErr_Clear();
  const py::object bytes = py::reinterpret_steal<py::object>(
      PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape"));
  // Surrogates outside U+DC80 to U+DCFF stand for no byte, so this encoding fails too and Python's
  // own error goes up.
  if (!bytes) throw py::error_already_set();
  return std::string(PyBytes_AS_STRING(bytes.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr())));
}

// The way back from Utf8_of: bytes that are not UTF-8 turn into surrogates instead of failing the
// decoding. Needs the GIL.
py::str Str_of(const std::string& utf8) {
  PyObject* s = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "surrogateescape");
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

// The annotation of `text`, without the GIL (the caller has let it go);
// false and the library's message in `error` on failure.
bool Annotate_utf8(const furigana_annotator* a, const std::string& text, std::string& out, std::string& error) {
  char* buffer = nullptr;
  std::size_t size = 0;
  if (furigana_annotate(a, text.data(), text.size(), &buffer, &size) != FURIGANA_OK) {
    error = furigana_last_error();
    return false;
  }
  // The copy may run out of memory, and the library's buffer has to be freed on that path too.
  try {
    out.assign(buffer, size);
  } catch (...) {
    furigana_free(buffer);
    throw;
  }
  furigana_free(buffer);
  return true;
}

class Annotator {
 public:
  Annotator(const std::string& format, const std::string& reading, const std::optional<std::string>& known,
            const std::optional<std::vector<std::string>>& words, const std::optional<std::string>& dictionary) {
    // The options hold bare pointers into the arguments and `paths`, so those must live until
    // furigana_open returns. An argument that is None leaves what furigana_options_init set.
    furigana_options options;
    furigana_options_init(&options);
    options.format = format.c_str();
    options.reading = reading.c_str();
    if (known) options.known = known->c_str();
    std::vector<const char*> paths;
    if (words) {
      for (const std::string& w : *words) paths.push_back(w.c_str());
      options.words = paths.data();
      options.words_count = paths.size();
    }
    if (dictionary) options.dictionary = dictionary->c_str();
    furigana_annotator* opened = nullptr;
    int status;
    std::string message;
    {
      py::gil_scoped_release release;
      status = furigana_open(&options, &opened);
      if (status != FURIGANA_OK) message = furigana_last_error();
    }
    if (status != FURIGANA_OK) throw Library_error(message);
    annotator_.reset(opened);
    warnings_ = furigana_warnings(opened);
  }

  py::str Annotate(const py::handle& text) const {
    const std::string utf8 = Utf8_of(text);
    std::string out, error;
    bool ok;
    {
      py::gil_scoped_release release;
      ok = Annotate_utf8(annotator_.get(), utf8, out, error);
    }
    if (!ok) throw Library_error(error);
    return Str_of(out);
  }

  py::list Annotate_many(const py::iterable& texts, std::optional<unsigned> jobs) const {
    std::vector<std::string> in;
    // Converting needs the GIL, so the texts are copied before it is let go and the threads touch
    // no Python object. A single str passed as `texts` is taken character by character.
    for (const py::handle text : texts) in.push_back(Utf8_of(text));
    // Sized before the threads start: each index goes to one thread, so writing a slot needs no
    // lock, and the results keep the order of the texts.
    std::vector<std::string> out(in.size());
    std::string error;
    {
      py::gil_scoped_release release;
      // hardware_concurrency may return 0 when the number is not known.
      const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
      const unsigned wanted = jobs && *jobs > 0 ? *jobs : cores;
      // Three texts on eight cores get three threads; an empty list still counts as one, the
      // calling thread, which finds nothing to do.
      const std::size_t threads = std::min<std::size_t>(wanted, std::max<std::size_t>(in.size(), 1));
      std::atomic<std::size_t> next{0};
      std::atomic<bool> failed{false};
      std::string first_error;
      // An exception leaving a thread's function would end the process, so it is carried to the
      // calling thread and rethrown there.
      std::exception_ptr thrown;
      std::mutex m;
      const auto work = [&] {
        try {
          // `next++` hands out each index once. After a failure the threads finish the text in
          // hand and start no other.
          for (std::size_t i = next++; i < in.size() && !failed; i = next++) {
            std::string why;
            if (!Annotate_utf8(annotator_.get(), in[i], out[i], why)) {
              const std::lock_guard lock(m);
              // The first failure in time is kept, which need not be that of the earliest text.
              if (!failed.exchange(true)) first_error = why;
            }
          }
        } catch (...) {
          const std::lock_guard lock(m);
          if (!failed.exchange(true)) thrown = std::current_exception();
        }
      };
      std::vector<std::thread> pool;
      // Counts from 1 because the calling thread does a share of the work itself.
      for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
      work();
      // Once the threads are joined, `thrown` and `first_error` can be read without the lock.
      for (std::thread& t : pool) t.join();
      if (thrown) std::rethrow_exception(thrown);
      error = first_error;
    }
    if (!error.empty()) throw Library_error(error);
    py::list result(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      result[i] = Str_of(out[i]);
      // Frees each UTF-8 result once its str exists, so that the whole batch is not held in both
      // forms.
      std::string().swap(out[i]);
    }
    return result;
  }

  const std::string& Warnings() const { return warnings_; }

 private:
  std::unique_ptr<furigana_annotator, Close> annotator_;
  std::string warnings_;
};

}  // namespace

PYBIND11_MODULE(_furigana, m) {
  m.doc() = "The furigana library: hiragana readings for Japanese text.";
  py::register_exception<Library_error>(m, "Error", PyExc_Exception);
  m.attr("__version__") = furigana_version();
  // A negative `jobs` does not convert to unsigned, so pybind11 raises TypeError; 0 and None both
  // mean one thread per core.
  py::class_<Annotator>(m, "Annotator")
      .def(py::init<const std::string&, const std::string&, const std::optional<std::string>&,
                    const std::optional<std::vector<std::string>>&, const std::optional<std::string>&>(),
           py::arg("format") = "ruby", py::arg("reading") = "improved", py::arg("known") = py::none(),
           py::arg("words") = py::none(), py::arg("dictionary") = py::none())
      .def("annotate", &Annotator::Annotate, py::arg("text"))
      .def("annotate_many", &Annotator::Annotate_many, py::arg("texts"), py::arg("jobs") = py::none())
      .def_property_readonly("warnings", &Annotator::Warnings);
}
