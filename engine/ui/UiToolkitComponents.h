#pragma once
// Registers the interface toolkit's components (canvas, text, image, controls, layout) with
// their data fields, so interface templates under
// "Prefabs/UI/" can be written as data. Enumerations are written by name ("MiddleCenter",
// "ScreenSpaceOverlay", "PreferredSize"), padding as [left, right, top, bottom], colours as
// [r, g, b, a]. References to objects of the same template (a slider's fill, a scroll view's
// content) are paths from the template's root: {"ref": "Fill Area/Fill", "component":
// "RectTransform"}.

namespace engine {

class ComponentRegistry;

void RegisterUiToolkitComponents(ComponentRegistry& registry);

}  // namespace engine
