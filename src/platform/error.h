// The one error type that the layers and the file helpers throw: a number and a description.
// Database errors keep the engine's numbers; file errors the runtime's (52, 53, 57, 68, 71, 75, 76),
// and so do the few other runtime errors that the program raises itself (6, 11, 91, 94).
#pragma once
#include <QString>
#include <exception>
#include <string>

namespace qf {

class QfError : public std::exception {
public:
    QfError(long number, QString description)
        : number_(number),
          description_(std::move(description)),
          what_(description_.toStdString())
    {}
    long number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString description_;
    std::string what_;
};

// The runtime's file error numbers that callers test.
namespace fileerr {
constexpr long BadFileNameOrNumber = 52;
constexpr long FileNotFound = 53;
constexpr long DeviceIO = 57;
constexpr long DeviceUnavailable = 68;
constexpr long DiskNotReady = 71;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
} // namespace fileerr

// The runtime's other error numbers that the program raises, with their texts.
namespace runerr {
constexpr long Overflow = 6;          // "Overflow": a number that does not fit its variable
constexpr long DivisionByZero = 11;   // "Division by zero"
constexpr long ObjectNotSet = 91;     // "Object variable or With block variable not set": a control that is not there
constexpr long InvalidUseOfNull = 94; // "Invalid use of Null": a Null where a number or a whole text is needed
} // namespace runerr

} // namespace qf
