// The leak checker at exit reads every thread's blocks of the libraries loaded at run time. Left to guess where such a
// block begins, it takes a block that starts 16 bytes into a page for one with a header in front and reads whatever
// lies there as an address: the checker's own thread then takes a segmentation fault ("Tracer caught signal 11") and
// the run fails, although nothing leaked. Where a block lands follows from what was allocated before, so it happens to
// some tests in some folders, and again each time. The sanitizer builds' tests therefore run with
// intercept_tls_get_addr=0; this program puts a block there on purpose and must end cleanly under those options.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  auto block = reinterpret_cast<long* (*)()>(dlsym(library, "Block"));
  if (!block) {
    std::fprintf(stderr, "%s has no Block\n", argv[1]);
    return 2;
  }

  // Blocks of this size follow one another 32 bytes apart; take them until the next starts 16 bytes into a page.
  constexpr std::uintptr_t kPage = 4096, kStep = 32, kUnlucky = 16;
  std::vector<void*> taken;
  taken.reserve(1000);
  while (taken.size() < 1000) {
    void* p = std::malloc(16);
    taken.push_back(p);
    if ((reinterpret_cast<std::uintptr_t>(p) + kStep) % kPage == kUnlucky) break;
  }
  const auto where = reinterpret_cast<std::uintptr_t>(block());
  for (void* p : taken) std::free(p);
  if (where % kPage != kUnlucky) {
    std::fprintf(stderr, "the thread's block landed %ju bytes into a page, not %ju: this test shows nothing\n",
                 static_cast<std::uintmax_t>(where % kPage), static_cast<std::uintmax_t>(kUnlucky));
    return 1;
  }
  std::printf("the thread's block starts %ju bytes into a page\n", static_cast<std::uintmax_t>(kUnlucky));
  return 0;
}
