// Throughput of the analyser adapter (A), the annotation pass (B) and the
// whole request path as the server runs it (C), on the same corpus, in one
// run so that their ratios hold on a busy machine.

#include <benchmark/benchmark.h>

#include "bench/corpus.h"
#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/jobs.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"
#include "tests/sim_host.h"

namespace {

// The corpus twice: past 1 MiB, so that the parallel paths cut it into
// parts.
const std::string& Utf8() {
  static const std::string text = Read_corpus("corpus.txt") + Read_corpus("corpus.txt");
  return text;
}

const std::string& Sjis() {
  static const std::string text = Read_corpus("corpus.sjis") + Read_corpus("corpus.sjis");
  return text;
}

const Csvlist& Table() {
  static const Csvlist table = Make_csvlist(Open_csv().rows);
  return table;
}

void BM_A_Analyser(benchmark::State& state) {
  const std::string& text = Utf8();
  Prepare_dictionary();
  std::vector<Token> tokens;
  for (auto _ : state) {
    Analyser t = Make_analyser();
    std::size_t count = 0;
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t end = Chunk_end(text, begin);
      Analyse_chunk(t, std::string_view(text).substr(begin, end - begin), tokens);
      for (const Token& token : tokens) count += token.reading.size();
      begin = end;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_A_Analyser)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Arg: threads (Set_jobs; 0: one per core). Every figure is of the wall
// clock (UseRealTime): the calling thread's CPU time, the default, leaves
// out the time it waits for the others, and would make more threads look
// faster than they are.
void BM_B_Gokana(benchmark::State& state) {
  Set_jobs(static_cast<unsigned>(state.range(0)));
  state.counters["jobs"] = Jobs();
  const std::string& text = Utf8();
  const Config markup = Ruby_config();
  Gokana(markup, "", Table());
  for (auto _ : state) benchmark::DoNotOptimize(Gokana(markup, text, Table()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_B_Gokana)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same in the improved readings (the command's own mode): the most
// the command can reach in that mode, its engine with nothing around it.
void BM_B_Gokana_improved(benchmark::State& state) {
  Set_jobs(static_cast<unsigned>(state.range(0)));
  state.counters["jobs"] = Jobs();
  const std::string& text = Utf8();
  const Config markup = Ruby_config();
  const Reading improved = Improved_reading();
  Gokana(markup, "", Table(), improved);
  for (auto _ : state) benchmark::DoNotOptimize(Gokana(markup, text, Table(), improved));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_B_Gokana_improved)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The server's window and a host with two Edit controls, all on this
// thread, so that ipcdata's WM_SETTEXT reaches the controls directly.
void BM_C_Request(benchmark::State& state) {
  Set_jobs(static_cast<unsigned>(state.range(0)));
  state.counters["jobs"] = Jobs();
  const std::string& payload = Sjis();
  Csvdata = Table();
  Cnfdata = Ruby_config();
  const sim_host::Host host = sim_host::MakeHost(2);
  hwnd2.store(host.main);
  COPYDATASTRUCT cds{0, static_cast<DWORD>(payload.size()), const_cast<char*>(payload.data())};
  Gokana(Cnfdata, "", Csvdata);
  for (auto _ : state) ipcdata(&cds);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Utf8().size()));
  DestroyWindow(host.main);
}
BENCHMARK(BM_C_Request)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
