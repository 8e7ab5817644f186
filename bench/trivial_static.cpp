// The floor of a process start: a program that does nothing, linked
// statically, so that starting it costs only the system's own work.
int main() { return 0; }
