/*
 * Describes the interface components to the content registry under string names. A field pairs a
 * setter with a getter, a method exposes a call, and base names the parent type. The one public
 * function runs four private steps: enums, layout types, graphics, then controls. Small adapters
 * sit where the registered form differs from the component's own: a Ref against a raw pointer, an
 * AssetRef against a path, or a single number or colour against a whole padding or colour block.
 * No state is kept here; everything goes into the registry passed in.
 */
#include "engine/ui/register_ui_components.h"

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/mask.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/touch_pad.h"
#include "engine/ui/ui_line.h"

namespace engine::ui {

namespace {

using content::AssetRef;

// Each list is kept by hand, so a new enumerator also needs a pair here to get a name in the
// registry. The strings do not follow a rename in C++; changing one changes the name that users of
// the registry must give.
void registerEnums(content::ComponentRegistry& registry) {
    registry.enumeration<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    registry.enumeration<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                  {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    registry.enumeration<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                                  {"Sliced", ImageType::Sliced},
                                                  {"Tiled", ImageType::Tiled},
                                                  {"Filled", ImageType::Filled}});
    // The method decides how an image's fillOrigin is read: 1 is the right for Horizontal, the top
    // for Vertical and the left edge for Radial180. The origin itself is a plain int and so has no
    // list here.
    registry.enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                    {"Vertical", FillMethod::Vertical},
                                                    {"Radial90", FillMethod::Radial90},
                                                    {"Radial180", FillMethod::Radial180},
                                                    {"Radial360", FillMethod::Radial360}});
    registry.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                    {"UpperCenter", TextAnchor::UpperCenter},
                                                    {"UpperRight", TextAnchor::UpperRight},
                                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                                    {"MiddleRight", TextAnchor::MiddleRight},
                                                    {"LowerLeft", TextAnchor::LowerLeft},
                                                    {"LowerCenter", TextAnchor::LowerCenter},
                                                    {"LowerRight", TextAnchor::LowerRight}});
    registry.enumeration<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                                  {"Bold", FontStyle::Bold},
                                                  {"Italic", FontStyle::Italic},
                                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
    registry.enumeration<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                              {"RightToLeft", SliderDirection::RightToLeft},
                                                              {"BottomToTop", SliderDirection::BottomToTop},
                                                              {"TopToBottom", SliderDirection::TopToBottom}});
    registry.enumeration<MovementType>("MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                        {"Elastic", MovementType::Elastic},
                                                        {"Clamped", MovementType::Clamped}});
    registry.enumeration<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                                    {"UpperRight", GridCorner::UpperRight},
                                                    {"LowerLeft", GridCorner::LowerLeft},
                                                    {"LowerRight", GridCorner::LowerRight}});
    registry.enumeration<GridAxis>("GridAxis",
                                   {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    registry.enumeration<GridConstraint>("GridConstraint",
                                         {{"Flexible", GridConstraint::Flexible},
                                          {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                          {"FixedRowCount", GridConstraint::FixedRowCount}});
}

// A reference field kept as a raw-pointer setter and getter on the component.
template <class T, class Target>
auto refSetter(void (T::*setter)(Target*)) {
    // The lambda captures the member pointer, so one template serves any component with a setter
    // of this shape. The setter receives whatever ref.get() returns, which is null for an unset
    // reference, so a setter used here must accept null to let the field be cleared.
    return [setter](T& t, Ref<Target> ref) { (t.*setter)(ref.get()); };
}
template <class T, class Target>
auto refGetter(Target* (T::*getter)() const) {
    // The raw pointer is wrapped in a Ref again, so the field has the same type in both
    // directions.
    return [getter](const T& t) { return Ref<Target>((t.*getter)()); };
}

void registerLayout(content::ComponentRegistry& registry) {
    // These five values are all that a RectTransform stores itself. Rotation and scale live in the
    // object's Transform and are not repeated here. Size and local position are derived from the
    // parent, so they are left out as well.
    registry.type<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::setAnchorMin, &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::setAnchorMax, &RectTransform::anchorMax)
        .field("pivot", &RectTransform::setPivot, &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::setAnchoredPosition, &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::setSizeDelta, &RectTransform::sizeDelta)
        .method("screenCenter",
                [](RectTransform& r) {
                    // This is the middle of the rectangle, wherever the pivot is. With size 100 by
                    // 40 and pivot (0, 0) the local point is (50, 20); with pivot (0.5, 0.5) it is
                    // (0, 0).
                    return r.screenPoint({0.5f, 0.5f});
                })
        .method("screenPoint",
                [](RectTransform& r, glm::vec2 normalized) { return r.screenPoint(normalized); });
    registry.type<Canvas>("Canvas")
        .field("renderMode", &Canvas::setRenderMode, &Canvas::renderMode)
        .field("worldCamera", &Canvas::setWorldCamera, &Canvas::worldCamera)
        .field("planeDistance", &Canvas::setPlaneDistance, &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::setSortingOrder, &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::setOverrideSorting, &Canvas::overrideSorting)
        .field("scaleMode", &Canvas::setScaleMode, &Canvas::scaleMode)
        .field("scaleFactor", &Canvas::setScaleFactor, &Canvas::scaleFactor)
        .field("referenceResolution", &Canvas::setReferenceResolution, &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::setMatchWidthOrHeight, &Canvas::matchWidthOrHeight)
        .method("effectiveScaleFactor", &Canvas::effectiveScaleFactor);
    // MenuScreen writes alpha, interactable and blocksRaycasts on its own group, so values set
    // here on a screen's group last only until its next show or hide.
    registry.type<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::setAlpha, &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::setInteractable, &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::setBlocksRaycasts, &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::setIgnoreParentGroups, &CanvasGroup::ignoreParentGroups);
    // The component holds its padding as one value, but the registry sees four separate numbers.
    // Each setter therefore reads the current padding and writes all of it back with one side
    // replaced, which lets the four fields be set in any order.
    registry.type<GridLayoutGroup>("GridLayoutGroup")
        .field(
            "paddingLeft",
            [](GridLayoutGroup& g, float v) {
                // The sides go in the order left, right, top, bottom. Padding 1, 2, 3, 4 with v =
                // 9 becomes 9, 2, 3, 4.
                g.setPadding({v, g.padding().right, g.padding().top, g.padding().bottom});
            },
            [](const GridLayoutGroup& g) { return g.padding().left; })
        .field(
            "paddingRight",
            [](GridLayoutGroup& g, float v) {
                // Here v takes the second place, so 1, 2, 3, 4 with v = 9 becomes 1, 9, 3, 4.
                g.setPadding({g.padding().left, v, g.padding().top, g.padding().bottom});
            },
            [](const GridLayoutGroup& g) { return g.padding().right; })
        .field(
            "paddingTop",
            [](GridLayoutGroup& g, float v) {
                g.setPadding({g.padding().left, g.padding().right, v, g.padding().bottom});
            },
            [](const GridLayoutGroup& g) { return g.padding().top; })
        .field(
            "paddingBottom",
            [](GridLayoutGroup& g, float v) {
                // The bottom comes last; swapping it with the top would still compile, as both are
                // plain numbers.
                g.setPadding({g.padding().left, g.padding().right, g.padding().top, v});
            },
            [](const GridLayoutGroup& g) { return g.padding().bottom; })
        .field("cellSize", &GridLayoutGroup::setCellSize, &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::setSpacing, &GridLayoutGroup::spacing)
        .field("startCorner", &GridLayoutGroup::setStartCorner, &GridLayoutGroup::startCorner)
        .field("startAxis", &GridLayoutGroup::setStartAxis, &GridLayoutGroup::startAxis)
        .field("childAlignment", &GridLayoutGroup::setChildAlignment, &GridLayoutGroup::childAlignment)
        .field("constraint", &GridLayoutGroup::setConstraint, &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::setConstraintCount, &GridLayoutGroup::constraintCount)
        .method("layout", &GridLayoutGroup::layout);
    registry.type<Mask>("Mask").field("showMaskGraphic", &Mask::setShowMaskGraphic, &Mask::showMaskGraphic);
    // The class has no settings, so its name is all there is to register; having the component on
    // an object is what turns the clipping on.
    registry.type<RectMask2D>("RectMask2D");
}

void registerGraphics(content::ComponentRegistry& registry) {
    // Colour and raycast target are described once here, and the four types below take them
    // through base instead of listing them again.
    registry.type<Graphic>("Graphic")
        .field("color", &Graphic::setColor, &Graphic::color)
        .field("raycastTarget", &Graphic::setRaycastTarget, &Graphic::raycastTarget)
        .method("drawColor", &Graphic::drawColor);
    // The sprite crosses as an AssetRef, but only its path is copied in either direction, and an
    // empty path is a valid value that gives a plain rectangle. fillAmount is clamped by its
    // setter, so writing 1.5 reads back as 1.
    registry.type<Image>("Image")
        .base<Graphic>()
        .field(
            "sprite", [](Image& i, AssetRef ref) { i.setSprite(ref.path); },
            [](const Image& i) { return AssetRef{i.sprite()}; })
        .field("type", &Image::setType, &Image::type)
        .field("fillMethod", &Image::setFillMethod, &Image::fillMethod)
        .field("fillOrigin", &Image::setFillOrigin, &Image::fillOrigin)
        .field("fillAmount", &Image::setFillAmount, &Image::fillAmount)
        .field("fillClockwise", &Image::setFillClockwise, &Image::fillClockwise)
        .field("preserveAspect", &Image::setPreserveAspect, &Image::preserveAspect);
    // The font is handled like an image's sprite, as a path inside an AssetRef. plainText has no
    // setter to pair with, so it is a method and not a field.
    registry.type<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::setText, &Text::text)
        .field(
            "font", [](Text& t, AssetRef ref) { t.setFont(ref.path); },
            [](const Text& t) { return AssetRef{t.font()}; })
        .field("fontSize", &Text::setFontSize, &Text::fontSize)
        .field("fontStyle", &Text::setFontStyle, &Text::fontStyle)
        .field("alignment", &Text::setAlignment, &Text::alignment)
        .field("richText", &Text::setRichText, &Text::richText)
        .field("lineSpacing", &Text::setLineSpacing, &Text::lineSpacing)
        .method("plainText", &Text::plainText);
    registry.type<UiLine>("UiLine")
        .base<Graphic>()
        .field("points", &UiLine::setPoints, &UiLine::points)
        .field("width", &UiLine::setWidth, &UiLine::width);
    // The target is another object's component, so it goes through the reference adapters; the
    // padding is a plain value and needs none.
    registry.type<CutoutMask>("CutoutMask")
        .base<Graphic>()
        .field("target", refSetter(&CutoutMask::setTarget), refGetter(&CutoutMask::target))
        .field("padding", &CutoutMask::setPadding, &CutoutMask::padding);
}

// One tint of a control's colour block.
template <Color ColorBlock::*Member>
auto blockColorSetter() {
    // The colour to change is a template argument, not a capture, so each use names its member at
    // compile time and the lambda carries no data.
    return [](Selectable& s, Color c) {
        // This is a copy, so the edit below has no effect on the control until setColors hands the
        // whole block back. Starting from the current block keeps the other tints and the
        // multiplier as they were.
        ColorBlock block = s.colors();
        block.*Member = c;
        s.setColors(block);
    };
}
template <Color ColorBlock::*Member>
auto blockColorGetter() {
    return [](const Selectable& s) { return s.colors().*Member; };
}

void registerControls(content::ComponentRegistry& registry) {
    registry.type<Selectable>("Selectable")
        .field("interactable", &Selectable::setInteractable, &Selectable::interactable)
        .field(
            "targetGraphic", [](Selectable& s, Ref<Graphic> g) { s.setTargetGraphic(g.get()); },
            [](const Selectable& s) { return Ref<Graphic>(s.targetGraphic()); })
        .field("normalColor", blockColorSetter<&ColorBlock::normalColor>(),
               blockColorGetter<&ColorBlock::normalColor>())
        .field("pressedColor", blockColorSetter<&ColorBlock::pressedColor>(),
               blockColorGetter<&ColorBlock::pressedColor>())
        .field("selectedColor", blockColorSetter<&ColorBlock::selectedColor>(),
               blockColorGetter<&ColorBlock::selectedColor>())
        .field("disabledColor", blockColorSetter<&ColorBlock::disabledColor>(),
               blockColorGetter<&ColorBlock::disabledColor>())
        .field(
            "colorMultiplier",
            [](Selectable& s, float k) {
                // The multiplier is a number and not a Color, so it does not fit blockColorSetter
                // and repeats the same copy, change and write back by hand.
                ColorBlock block = s.colors();
                block.colorMultiplier = k;
                s.setColors(block);
            },
            [](const Selectable& s) { return s.colors().colorMultiplier; })
        .method("isInteractable", &Selectable::isInteractable)
        .method("isSelected", &Selectable::isSelected)
        .method("select", &Selectable::select);
    registry.type<Button>("Button").base<Selectable>().method("click", &Button::click);
    // Fields are scene data and change quietly; the methods act like the player and tell the listeners.
    registry.type<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::setIsOnWithoutNotify, &Toggle::isOn)
        .field("group", refSetter(&Toggle::setGroup), refGetter(&Toggle::group))
        .field("graphic", refSetter(&Toggle::setGraphic), refGetter(&Toggle::graphic))
        .method("setIsOn", &Toggle::setIsOn);
    // The wrapper fixes the argument to true, so callers by name pass nothing and cannot choose
    // the other variant.
    registry.type<ToggleGroup>("ToggleGroup")
        .field("allowSwitchOff", &ToggleGroup::setAllowSwitchOff, &ToggleGroup::allowSwitchOff)
        .method("anyTogglesOn", &ToggleGroup::anyTogglesOn)
        .method("setAllTogglesOff", [](ToggleGroup& g) { g.setAllTogglesOff(true); });
    // The position can be reached both as a value and in normalized form, but only value is a
    // field. Stored data thus holds it once, and the two forms cannot contradict each other.
    registry.type<Slider>("Slider")
        .base<Selectable>()
        .field("minValue", &Slider::setMinValue, &Slider::minValue)
        .field("maxValue", &Slider::setMaxValue, &Slider::maxValue)
        .field("wholeNumbers", &Slider::setWholeNumbers, &Slider::wholeNumbers)
        .field("direction", &Slider::setDirection, &Slider::direction)
        .field("value", &Slider::setValueWithoutNotify, &Slider::value)
        .field("fillRect", refSetter(&Slider::setFillRect), refGetter(&Slider::fillRect))
        .field("handleRect", refSetter(&Slider::setHandleRect), refGetter(&Slider::handleRect))
        .method("setValue", &Slider::setValue)
        .method("normalizedValue", &Slider::normalizedValue)
        .method("setNormalizedValue", &Slider::setNormalizedValue);
    registry.type<ScrollRect>("ScrollRect")
        .field("content", refSetter(&ScrollRect::setContent), refGetter(&ScrollRect::content))
        .field(
            "viewport", [](ScrollRect& s, Ref<RectTransform> v) { s.setViewport(v.get()); },
            [](const ScrollRect& s) {
                // An unset viewport reads as unset, not as the view's own rectangle it falls back to.
                RectTransform& v = s.viewport();
                // The test compares the owning objects, so a viewport set explicitly to the view's
                // own rectangle also reads as unset. Reading the field and writing it back then
                // keeps the fallback in place instead of turning it into a fixed reference.
                return &v.gameObject() == &s.gameObject() ? Ref<RectTransform>() : Ref<RectTransform>(&v);
            })
        .field("horizontal", &ScrollRect::setHorizontal, &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::setVertical, &ScrollRect::vertical)
        .field("movementType", &ScrollRect::setMovementType, &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::setElasticity, &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::setInertia, &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::setDecelerationRate, &ScrollRect::decelerationRate)
        // The normalized position depends on the layout, so it is read and set by method, never stored.
        .method("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)
        .method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .method("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition)
        .method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
    // Only the sensitivity is a setting. The touch state and the delta come from live input, so
    // they can be read but not written.
    registry.type<TouchPad>("TouchPad")
        .field("sensitivity", &TouchPad::setSensitivity, &TouchPad::sensitivity)
        .method("isTouched", &TouchPad::isTouched)
        .method("delta", &TouchPad::delta);
    // The field reads radius and not effectiveRadius, so a stored 0 stays 0 and keeps following
    // the stick's size. The dead zone is clamped on writing: 1.5 reads back as 0.99. The axis is a
    // method because follow and release own its value.
    registry.type<Joystick>("Joystick")
        .field("knob", refSetter(&Joystick::setKnob), refGetter(&Joystick::knob))
        .field("radius", &Joystick::setRadius, &Joystick::radius)
        .field("deadZone", &Joystick::setDeadZone, &Joystick::deadZone)
        .method("axis", &Joystick::axis)
        .method("isTouched", &Joystick::isTouched);
    // A screen has no fields, since whether it shows is held by its object's active flag and its
    // canvas group. Calling show or hide by name also runs the onShow and onHide hooks, which
    // setting those two directly would skip.
    registry.type<MenuScreen>("MenuScreen")
        .method("show", &MenuScreen::show)
        .method("hide", &MenuScreen::hide)
        .method("toggle", &MenuScreen::toggle)
        .method("isShowing", &MenuScreen::isShowing);
}

}  // namespace

// This is the only function here visible to other files. Enums go in ahead of the component types
// whose fields use them, and a new component belongs in the one of the three later steps that fits
// it.
void registerUiComponents(content::ComponentRegistry& registry) {
    registerEnums(registry);
    registerLayout(registry);
    registerGraphics(registry);
    registerControls(registry);
}

}  // namespace engine::ui
