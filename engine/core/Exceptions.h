#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

/// A case that no branch handles (a slot, kind or level the data should never produce).
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& what = "The method or operation is not implemented.")
        : std::logic_error(what) {}
};

/// A required entry is missing from authored data.
class MissingFieldException : public std::runtime_error {
public:
    explicit MissingFieldException(const std::string& what) : std::runtime_error(what) {}
};

/// An enumeration value that no case handles.
class UnexpectedEnumValueException : public std::logic_error {
public:
    explicit UnexpectedEnumValueException(const std::string& what) : std::logic_error(what) {}
};

/// Access through an empty or destroyed reference.
class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& what) : std::runtime_error(what) {}
};

/// Bad authored content or save data; the message names the file, the field and the rule.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
