#pragma once

class CSiteDatabase;
class TCalculator;
class TLiveNetwork;

/// Offers the server's own topology functions to the calculator, computed on the live network: the
/// three traces "_GraphSourcePath", "_GraphSourceEqui" and "_GraphSourceMulti" (a key and a number that
/// is not read; a table with the key in field 0), and the three lists "_GraphGroundList",
/// "_GraphSourceList" and "_GrapSwitchOffList" (a key; a table of type, name and key). An unknown key
/// fails the call.
void addGraphFunctions(TCalculator& calculator, const TLiveNetwork& network, CSiteDatabase& db);
