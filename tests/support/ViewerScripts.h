#pragma once

#include "data/Keys.h"

#include <QByteArray>

/// The scripts that the viewer sends to the server's calculator on every scheme load and with every
/// operation event, word for word. Each comes under a name of its own, as the viewer sends it.
namespace ViewerScripts {

inline QByteArray named(QByteArray script)
{
    return script.replace("%1", GenGuid32());
}

/// The number of arguments of the server's own equipment menu, or 0 when it has none.
inline QByteArray menuProbe()
{
    return named(
        R"(f%1() { var t, r; t=_ModelTableByName("Calculations"); r=CTblRecSeek(t,1,"GetMenuForEquipment"); if (type(r[0])==var_Rec) result=CRecFldGet(r[0],"pnum"); else result=0; })");
}

/// Whether the server can give an object's key in the map.
inline QByteArray geoProbe()
{
    return named(
        R"(f%1() { var t, r; t=_ModelTableByName("Calculations"); r=CTblRecSeek(t,1,"GetGeoSapKey"); result=(type(r[0])==var_Rec); })");
}

/// The HTML template of an event code, found through the code's record and its extension.
inline QByteArray templateLookup(int eventCode)
{
    return named(QByteArray("f%1() \n"
                            "{\n"
                            "  var t,r,v;\n"
                            "  t=_ModelTableByName(\"EventCod\");\n"
                            "  r=CTblRecSeek(t,1,%2);\n"
                            "  if (type(r[0])!=var_Rec) exit;\n"
                            "  v=CRecFldGet(r[0],\"KeyLink\");\n"
                            "  t=_ModelTableByName(\"EventExt\");\n"
                            "  r=CTblRecSeek(t,1,v);\n"
                            "  if (type(r[0])!=var_Rec) exit;\n"
                            "  v=CRecFldGet(r[0],\"TemplateKey\");\n"
                            "  if (type(v)!=var_Str) exit;\n"
                            "  t=_ModelTableByName(\"Templates\");\n"
                            "  if (type(t)!=var_Tbl) exit;\n"
                            "  r=CTblRecSeek(t,0,v);\n"
                            "  if (type(r[0])!=var_Rec) exit;\n"
                            "  result=CRecFldGet(r[0],\"html\");\n"
                            "}\n")
                     .replace("%2", QByteArray::number(eventCode)));
}

} // namespace ViewerScripts
