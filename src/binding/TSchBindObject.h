#pragma once

struct TBindElement;

/// The kinds of bound object, as `TSchBindObject::ObjType` answers them.
namespace SchBindKind {
enum : int { Sde = 1, Tech = 2, Meas = 3, Time = 4, Link = 5, Script = 6, Scheme = 7 };
}

/// Anything the binding of a scheme ties to the server. It carries no data of its own: holders of an
/// object from the KeyLink index tell equipment from measurements by its kind.
class TSchBindObject
{
public:
    virtual ~TSchBindObject() = default;
    TSchBindObject(const TSchBindObject&) = delete;
    TSchBindObject& operator=(const TSchBindObject&) = delete;

    /// Reads the attributes of its start element; absent ones read as empty texts.
    virtual void LoadAttributes(const TBindElement& element) = 0;
    virtual int ObjType() const = 0;

protected:
    TSchBindObject() = default;
};
