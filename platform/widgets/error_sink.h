#pragma once
// Where an error raised inside an event handler goes: the application installs
// its error handler here at start-up, and every handler connected to a widget's
// signal is connected through `connectGuarded`, which runs it through `guarded`,
// so that no error unwinds through Qt's widget code (built without exception
// support, it would skip its clean-up). Event handlers (key presses, event
// filters) run their work through `guarded` themselves; the program's own code
// reaches it as the error handler's RunGuarded (core/u_SysExceptions.h).
// A test over the sources (platform/widgets/tests/tst_guarded_connects.cpp)
// fails on a widget signal connected any other way.

#include <QtCore/QObject>
#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace widgets {

using ErrorReporter = std::function<void(const QObject* sender, std::exception_ptr error)>;

void setErrorReporter(ErrorReporter reporter);
// Hands the error in flight (call inside a catch block) to the installed
// reporter; without one it is written to the standard error stream. Outside a
// catch block there is no error in flight and nothing happens.
void reportCurrentError(const QObject* sender) noexcept;

// Runs the step and reports what it throws.
template <class Step>
void guarded(const QObject* sender, Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
        reportCurrentError(sender);
    }
}

// A signal's handler that runs through the guard. Qt passes it as many of the
// signal's arguments as the handler takes.
template <class Handler>
class GuardedHandler {
public:
    GuardedHandler(const QObject* source, Handler handler) : m_source(source), m_handler(std::move(handler)) {}

    template <class... Args>
        requires std::invocable<Handler&, Args...>
    void operator()(Args&&... args)
    {
        guarded(m_source, [&] { std::invoke(m_handler, std::forward<Args>(args)...); });
    }

private:
    const QObject* m_source;
    Handler m_handler;
};

// Connects the sender's signal to the handler (a function object, or a member
// function of the context object) so that it runs through the guard; the
// connection ends with the context object. An error is reported as coming
// from `source`, the sender unless given.
template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context, const QObject* source,
                                       Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto bound = std::bind_front(handler, context);
        return QObject::connect(sender, signal, context, GuardedHandler<decltype(bound)>(source, std::move(bound)));
    } else {
        return QObject::connect(sender, signal, context, GuardedHandler<Handler>(source, std::move(handler)));
    }
}

template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context, Handler handler)
{
    return connectGuarded(sender, signal, context, sender, std::move(handler));
}

} // namespace widgets
