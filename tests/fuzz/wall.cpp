// The state of a video wall as the server sends it and the workstation's ini file that names the
// wall: a state that does not read changes nothing, and one that reads goes back to the wall as
// the same layout.

#include "data/ServerText.h"
#include "fuzz/FuzzInput.h"
#include "server/TVideoWalls.h"
#include "wall/TSchWallState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    wallNameOfIni(text);

    TEvent event;
    event.comment = bytes;
    TVideoWalls::wallOf(event);

    const auto state = readWallState(text);
    if (!state)
        return 0;
    const auto back = readWallState(writeWallState(state->name, state->major, state->panes));
    fuzzExpect(back && back->name == state->name && back->panes.size() == state->panes.size(),
               "a layout that was read is sent whole");
    for (std::size_t i = 0; i < state->panes.size(); ++i)
        fuzzExpect(back->panes[i].name == state->panes[i].name
                       && back->panes[i].geometry == state->panes[i].geometry,
                   "a pane keeps its scheme and its place");
    return 0;
}
