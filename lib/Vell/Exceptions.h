#pragma once
// The errors the storage utilities raise. Each carries the message the library documents; the
// argument errors also name the argument.
#include <stdexcept>
#include <string>

namespace Vell {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentException : public Exception {
public:
    ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

// A text that does not have the form asked for (Base64, a number, a GUID).
class FormatException : public Exception {
public:
    using Exception::Exception;
};

// The cipher refused its input (wrong key, damaged text, not whole blocks).
class CryptographicException : public Exception {
public:
    using Exception::Exception;
};

class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

class IOException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Vell
