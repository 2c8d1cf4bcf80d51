// Loses memory on purpose: CTest expects this run to fail, which shows that
// LeakSanitizer watches the test runs of the sanitizer build.
int* volatile lost = nullptr;

int main()
{
    lost = new int[16];
    lost = nullptr;
    return 0;
}
