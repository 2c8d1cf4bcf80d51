// Loses memory on purpose: CTest expects this run to fail, which shows that
// LeakSanitizer watches the test runs of the sanitizer build. Many blocks are
// lost and the stack is overwritten afterwards, because the sanitizer counts a
// block as reachable while a stale copy of its address is left on the stack or
// in a register, and one lost block alone was then sometimes not reported.
namespace {

[[gnu::noinline]] void loseBlocks()
{
    for (int i = 0; i < 64; ++i) {
        int* volatile block = new int[16];
        block[0] = i;
    }
}

[[gnu::noinline]] void overwriteStack()
{
    volatile char scratch[16384];
    for (auto& byte : scratch)
        byte = 0;
}

} // namespace

int main()
{
    loseBlocks();
    overwriteStack();
    return 0;
}
