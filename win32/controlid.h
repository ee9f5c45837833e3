#pragma once

namespace juliacatalogue {

// The controls' child-window ids, which are also their names to a reader of
// the window from outside (GetDlgItem).
enum ControlId : int { Pic1Id = 101, Pic2Id, CmdJuliaId, LblCxCyId, Label1Id, Label2Id, lblsitoId };

} // namespace juliacatalogue
