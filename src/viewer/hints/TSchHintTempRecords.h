#pragma once

#include <QByteArray>

#include <vector>

class CNUArray;
struct NURData;

/// The records of the temporary-element log that lie on a temporary element's equipment, in the order of
/// key 0 and each once: those whose "EquipmentKey1" is the first equipment's key, and, when there is a
/// second equipment, those whose "EquipmentKey2" is its key. An element whose first equipment the
/// scheme does not bind (an empty `first`) lies on nothing: no record would be its own.
std::vector<NURData*> tempRecordsOn(const CNUArray& log, const QByteArray& first, const QByteArray& second);
