#pragma once
// The panel tests' world, with the UI components registered so that objects can be cloned.
#include "../PanelTestSupport.h"
#include "engine/assets/UiComponents.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace widgettest {

class WidgetTest : public paneltest::PanelTest {
public:
    using PanelTest::canvasObject;
    using PanelTest::errors;
    using PanelTest::frames;

    WidgetTest() {
        engine::RegisterUiComponents();
        tessavel::RegisterTextComponent();
    }
};

}  // namespace widgettest
