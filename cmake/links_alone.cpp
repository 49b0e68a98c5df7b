// The program of trasomat_writer_links_alone (CMakeLists.txt): it does nothing; that it
// links at all is the check.
int main() { return 0; }
