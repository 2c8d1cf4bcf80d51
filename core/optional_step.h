#pragma once
// A step whose failure the user need not hear of (a look-up that only offers a
// default, a copy that may be left undone, moving the focus): its error is
// dropped.

template <class Step>
void ignoringErrors(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
        // the step is optional
    }
}
