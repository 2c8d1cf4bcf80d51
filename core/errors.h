#pragma once
// The program's own error kinds. The error handler shows a Polish text for each
// kind by its class name, so every class answers the name the log records.

#include <QtCore/QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    virtual const char* className() const { return "Exception"; }
};

#define R27_ERROR_CLASS(Name, Base)                                        \
    class Name : public Base {                                             \
    public:                                                                \
        using Base::Base;                                                  \
        const char* className() const override { return #Name; }           \
    };

R27_ERROR_CLASS(EConvertError, AppError)
R27_ERROR_CLASS(EDivByZero, AppError)
R27_ERROR_CLASS(EZeroDivide, AppError)
R27_ERROR_CLASS(ERangeError, AppError)
R27_ERROR_CLASS(EStackOverflow, AppError)
R27_ERROR_CLASS(EOutOfMemory, AppError)
R27_ERROR_CLASS(EInvalidPointer, AppError)
R27_ERROR_CLASS(EOverflow, AppError)
R27_ERROR_CLASS(EIntOverflow, AppError)
R27_ERROR_CLASS(EUnderflow, AppError)
R27_ERROR_CLASS(EInvalidOp, AppError)
R27_ERROR_CLASS(EAbstractError, AppError)
R27_ERROR_CLASS(EAccessViolation, AppError)
R27_ERROR_CLASS(EVariantError, AppError)

#undef R27_ERROR_CLASS
