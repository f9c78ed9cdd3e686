// Coverage for libFuzzer from code that GCC compiled with -fsanitize-coverage=trace-pc,trace-cmp: each call marks the
// edge from the previous block in a table that libFuzzer reads as extra counters. The comparison hooks do nothing
// here; libFuzzer's own take their place in a fuzz target, but for those of floating-point numbers, which it lacks.

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kEdges = 1 << 16;
thread_local std::uintptr_t previous_block;

}  // namespace

extern "C" {

__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t ostrada_edge_counters[kEdges];

__attribute__((no_sanitize("address", "undefined"), no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const std::uintptr_t block = (caller ^ (caller >> 15)) & (kEdges - 1);
  ++ostrada_edge_counters[block ^ previous_block];
  previous_block = block >> 1;
}

#define OSTRADA_NO_COMPARISON_HOOK(name, type) \
  __attribute__((weak, no_sanitize_coverage)) void name(type, type) {}
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmp1, std::uint8_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmp2, std::uint16_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmp4, std::uint32_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmp8, std::uint64_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_const_cmp1, std::uint8_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_const_cmp2, std::uint16_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_const_cmp4, std::uint32_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_const_cmp8, std::uint64_t)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmpf, float)
OSTRADA_NO_COMPARISON_HOOK(__sanitizer_cov_trace_cmpd, double)
__attribute__((weak, no_sanitize_coverage)) void __sanitizer_cov_trace_switch(std::uint64_t, std::uint64_t*) {}
}
