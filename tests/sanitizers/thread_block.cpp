// A library loaded at run time whose thread-local block is small enough that the C library takes it from malloc.
extern "C" {
thread_local long block[2] = {1, 2};
long* Block() { return block; }
}
