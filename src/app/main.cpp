#include <cstdio>
int main() { std::puts("tuppino"); return 0; }
