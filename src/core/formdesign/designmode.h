#pragma once
// Design mode's windows (the run-time designer, its tool window, the script window) belong to the
// form tools library, above the core: it installs the starter that TMoravinDesigner::StartDesign
// and CloseDesigner call. Without one, neither does anything.
#include <functional>

class TMoravinDesigner;

namespace core {

struct DesignModeStarter {
    // Makes the designer when missing, the tool window and the script window; shows them and
    // activates the designer when show. Nothing when the form is already designed.
    std::function<void(TMoravinDesigner &designer, bool show)> start;
    // Frees the designer's tool window when it is open, which ends design mode.
    std::function<void(TMoravinDesigner &designer)> close;
};

// Installing an empty starter removes it.
void SetDesignModeStarter(DesignModeStarter starter);

} // namespace core
