// furigana-dict-index: MeCab's dictionary compiler as a program of its
// own, which the engine starts to compile the user's words (user_dic.cpp,
// Run_contained): MeCab ends its process on what it cannot do, and that
// process is this one. It takes mecab-dict-index's arguments; its status
// is 0 when the compile went through and 1 otherwise.

#include <mecab.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  const int status = mecab_dict_index(argc, argv);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // What MeCab allocated goes with the process, without the leak check a
  // sanitizer build runs at exit: it is MeCab's, kept until the end.
  _exit(status == 0 ? 0 : 1);
}
