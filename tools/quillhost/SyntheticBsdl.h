// The boundary-scan description the viewer verbs give a part: the vendor's where the plug-in
// finds one, else the synthetic one the build writes beside quillhost.
#pragma once

#include <cstdint>

// Makes sure the driver of `kind` has a boundary-scan description before a viewer asks for it
// (adding the synthetic folder to ARTIX7_BSDL_PATH when needed) and prints which one it is; a
// simulated chain made before (by an earlier verb of the run) takes its balls from it too.
// Throws EQuillError when there is none at all.
void ChooseBoundaryScanDescription(std::int32_t kind);
