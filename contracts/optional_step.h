#pragma once
// A step whose failure the user need not hear of (a look-up that only offers a
// default, a copy that may be left undone): its error is dropped.

#include <exception>

namespace contracts {

template <class Step>
void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // the step is optional
    }
}

} // namespace contracts
