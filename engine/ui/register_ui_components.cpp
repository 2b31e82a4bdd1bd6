/*
 * Tells a content registry what the interface components look like from outside: the names of
 * their types, enumerations, fields and methods, and the accessors behind each field.
 * registerUiComponents hands addUiTypes to the registry, and that function runs the steps for
 * enumerations, layout, graphics, selectables and controls in turn. Where a component keeps a raw
 * pointer or a path, small lambdas convert it to and from Ref or AssetRef, so the component's own
 * interface stays as it is. Nothing is stored here; all results go into the registry that is
 * passed along.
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

// Enumerators are listed by hand, so a value added to one of these enums must be added here too,
// or the registry gets no name for it.
void addEnums(content::ComponentRegistry& registry) {
    registry.enumeration<RenderMode>("RenderMode",
                                     ENGINE_ENUMERATORS(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera));
    registry.enumeration<ScaleMode>("ScaleMode",
                                    ENGINE_ENUMERATORS(ScaleMode, ConstantPixelSize, ScaleWithScreenSize));
    registry.enumeration<ImageType>("ImageType",
                                    ENGINE_ENUMERATORS(ImageType, Simple, Sliced, Tiled, Filled));
    // FillOrigin has no entry of its own because it is an alias of int whose meaning depends on
    // the fill method: 1 is the right side for Horizontal but the top for Vertical.
    registry.enumeration<FillMethod>(
        "FillMethod", ENGINE_ENUMERATORS(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360));
    registry.enumeration<TextAnchor>(
        "TextAnchor", ENGINE_ENUMERATORS(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft,
                                         MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight));
    registry.enumeration<FontStyle>("FontStyle",
                                    ENGINE_ENUMERATORS(FontStyle, Normal, Bold, Italic, BoldAndItalic));
    registry.enumeration<SliderDirection>(
        "SliderDirection",
        ENGINE_ENUMERATORS(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom));
    registry.enumeration<MovementType>("MovementType",
                                       ENGINE_ENUMERATORS(MovementType, Unrestricted, Elastic, Clamped));
    registry.enumeration<GridCorner>(
        "GridCorner", ENGINE_ENUMERATORS(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight));
    registry.enumeration<GridAxis>("GridAxis", ENGINE_ENUMERATORS(GridAxis, Horizontal, Vertical));
    registry.enumeration<GridConstraint>(
        "GridConstraint", ENGINE_ENUMERATORS(GridConstraint, Flexible, FixedColumnCount, FixedRowCount));
}

// A reference field kept as a raw-pointer setter and getter on the component.
template <class T, class Target>
auto refSetter(void (T::*setter)(Target*)) {
    // The member pointer is captured by value, so the lambda outlives this call. The reference is
    // resolved when the field is written, and the component's setter receives the plain pointer
    // found at that moment.
    return [setter](T& t, Ref<Target> ref) { (t.*setter)(ref.get()); };
}
// Fits only const getters that return a raw pointer; both template arguments are deduced from it,
// as Joystick and RectTransform are for Joystick::knob. ScrollRect::viewport returns a reference,
// so that field has its own lambda.
template <class T, class Target>
auto refGetter(Target* (T::*getter)() const) {
    return [getter](const T& t) { return Ref<Target>((t.*getter)()); };
}

void addLayout(content::ComponentRegistry& registry) {
    // Each pair gives the getter's name and the suffix of its setter, as in anchorMin() and
    // setAnchorMin(). Rotation and scale are not listed, since they are kept in the object's
    // Transform and not in this component.
    registry.type<RectTransform>("RectTransform")
        .properties(ENGINE_PROPERTIES(RectTransform, (anchorMin, AnchorMin), (anchorMax, AnchorMax),
                                      (pivot, Pivot), (anchoredPosition, AnchoredPosition),
                                      (sizeDelta, SizeDelta)))
        .method("screenCenter",
                [](RectTransform& r) {
                    // Normalized coordinates ignore the pivot: in a 200 by 100 rectangle this is
                    // the point 100, 50 from the lower-left corner, whatever the pivot is, and it
                    // is returned in screen pixels.
                    return r.screenPoint({0.5f, 0.5f});
                })
        .method("screenPoint",
                [](RectTransform& r, glm::vec2 normalized) { return r.screenPoint(normalized); });
    registry.type<Canvas>("Canvas")
        .properties(ENGINE_PROPERTIES(Canvas, (renderMode, RenderMode), (worldCamera, WorldCamera),
                                      (planeDistance, PlaneDistance), (sortingOrder, SortingOrder),
                                      (overrideSorting, OverrideSorting), (scaleMode, ScaleMode),
                                      (scaleFactor, ScaleFactor), (referenceResolution, ReferenceResolution),
                                      (matchWidthOrHeight, MatchWidthOrHeight)))
        .methods(ENGINE_MEMBERS(Canvas, effectiveScaleFactor));
    registry.type<CanvasGroup>("CanvasGroup")
        .properties(ENGINE_PROPERTIES(CanvasGroup, (alpha, Alpha), (interactable, Interactable),
                                      (blocksRaycasts, BlocksRaycasts),
                                      (ignoreParentGroups, IgnoreParentGroups)));
    // Padding has a single getter and setter but appears as four fields. As setPadding takes the
    // whole struct, a change to paddingLeft alone has to carry over the other three sides from the
    // getter. A member added to Padding needs its own line here to become a field.
    registry.type<GridLayoutGroup>("GridLayoutGroup")
        .partsOf(&GridLayoutGroup::setPadding, &GridLayoutGroup::padding,
                 content::NamedMember("paddingLeft", &Padding::left),
                 content::NamedMember("paddingRight", &Padding::right),
                 content::NamedMember("paddingTop", &Padding::top),
                 content::NamedMember("paddingBottom", &Padding::bottom))
        .properties(ENGINE_PROPERTIES(GridLayoutGroup, (cellSize, CellSize), (spacing, Spacing),
                                      (startCorner, StartCorner), (startAxis, StartAxis),
                                      (childAlignment, ChildAlignment), (constraint, Constraint),
                                      (constraintCount, ConstraintCount)))
        .methods(ENGINE_MEMBERS(GridLayoutGroup, layout));
    registry.type<Mask>("Mask").properties(ENGINE_PROPERTIES(Mask, (showMaskGraphic, ShowMaskGraphic)));
    // The component has no settings, so its name is all there is to register.
    registry.type<RectMask2D>("RectMask2D");
}

// Graphic is registered ahead of the types that name it as their base, and its color and
// raycastTarget are described once, not again for each of them.
void addGraphics(content::ComponentRegistry& registry) {
    registry.type<Graphic>("Graphic")
        .properties(ENGINE_PROPERTIES(Graphic, (color, Color), (raycastTarget, RaycastTarget)))
        .methods(ENGINE_MEMBERS(Graphic, drawColor));
    // The image keeps only a path string, so the setter takes just the path out of the AssetRef
    // and the getter builds a new one from it. An empty path is a valid value and means a plain
    // rectangle. fillAmount goes through the clamping setter, so writing 1.5 reads back as 1.
    registry.type<Image>("Image")
        .base<Graphic>()
        .field(
            "sprite", [](Image& i, AssetRef ref) { i.setSprite(ref.path); },
            [](const Image& i) { return AssetRef{i.sprite()}; })
        .properties(ENGINE_PROPERTIES(Image, (type, Type), (fillMethod, FillMethod), (fillOrigin, FillOrigin),
                                      (fillAmount, FillAmount), (fillClockwise, FillClockwise),
                                      (preserveAspect, PreserveAspect)));
    // The font needs a conversion between path and AssetRef that the property list does not do, so
    // it is a separate field between two lists.
    registry.type<Text>("Text")
        .base<Graphic>()
        .properties(ENGINE_PROPERTIES(Text, (text, Text)))
        .field(
            "font", [](Text& t, AssetRef ref) { t.setFont(ref.path); },
            [](const Text& t) { return AssetRef{t.font()}; })
        .properties(ENGINE_PROPERTIES(Text, (fontSize, FontSize), (fontStyle, FontStyle),
                                      (alignment, Alignment), (richText, RichText),
                                      (lineSpacing, LineSpacing)))
        .methods(ENGINE_MEMBERS(Text, plainText));
    registry.type<UiLine>("UiLine").base<Graphic>().properties(
        ENGINE_PROPERTIES(UiLine, (points, Points), (width, Width)));
    registry.type<CutoutMask>("CutoutMask")
        .base<Graphic>()
        .field("target", refSetter(&CutoutMask::setTarget), refGetter(&CutoutMask::target))
        .properties(ENGINE_PROPERTIES(CutoutMask, (padding, Padding)));
}

// Selectable comes first, as Button, Toggle and Slider name it as their base. Its colours are
// split into fields like the grid's padding, but here the field names are the member names of
// ColorBlock, so renaming a member also renames the field.
void addSelectables(content::ComponentRegistry& registry) {
    registry.type<Selectable>("Selectable")
        .properties(ENGINE_PROPERTIES(Selectable, (interactable, Interactable)))
        .field(
            "targetGraphic", [](Selectable& s, Ref<Graphic> g) { s.setTargetGraphic(g.get()); },
            [](const Selectable& s) { return Ref<Graphic>(s.targetGraphic()); })
        .partsOf(&Selectable::setColors, &Selectable::colors,
                 ENGINE_MEMBERS(ColorBlock, normalColor, pressedColor, selectedColor, disabledColor,
                                colorMultiplier))
        .methods(ENGINE_MEMBERS(Selectable, isInteractable, isSelected, select));
    registry.type<Button>("Button").base<Selectable>().methods(ENGINE_MEMBERS(Button, click));
    // Fields are scene data and change quietly; the methods act like the player and tell the listeners.
    registry.type<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::setIsOnWithoutNotify, &Toggle::isOn)
        .field("group", refSetter(&Toggle::setGroup), refGetter(&Toggle::group))
        .field("graphic", refSetter(&Toggle::setGraphic), refGetter(&Toggle::graphic))
        .methods(ENGINE_MEMBERS(Toggle, setIsOn));
    // The lambda fixes the argument of setAllTogglesOff to true, so the registered method takes no
    // arguments.
    registry.type<ToggleGroup>("ToggleGroup")
        .properties(ENGINE_PROPERTIES(ToggleGroup, (allowSwitchOff, AllowSwitchOff)))
        .methods(ENGINE_MEMBERS(ToggleGroup, anyTogglesOn))
        .method("setAllTogglesOff", [](ToggleGroup& g) { g.setAllTogglesOff(true); });
    // The position is a field only once, as value. Its normalized form is offered through methods,
    // so the two cannot disagree in stored data.
    registry.type<Slider>("Slider")
        .base<Selectable>()
        .properties(ENGINE_PROPERTIES(Slider, (minValue, MinValue), (maxValue, MaxValue),
                                      (wholeNumbers, WholeNumbers), (direction, Direction)))
        .field("value", &Slider::setValueWithoutNotify, &Slider::value)
        .field("fillRect", refSetter(&Slider::setFillRect), refGetter(&Slider::fillRect))
        .field("handleRect", refSetter(&Slider::setHandleRect), refGetter(&Slider::handleRect))
        .methods(ENGINE_MEMBERS(Slider, setValue, normalizedValue, setNormalizedValue));
}

void addControls(content::ComponentRegistry& registry) {
    registry.type<ScrollRect>("ScrollRect")
        .field("content", refSetter(&ScrollRect::setContent), refGetter(&ScrollRect::content))
        .field(
            "viewport", [](ScrollRect& s, Ref<RectTransform> v) { s.setViewport(v.get()); },
            [](const ScrollRect& s) {
                // An unset viewport reads as unset, not as the view's own rectangle it falls back to.
                RectTransform& v = s.viewport();
                // Being on the same object as the scroll view marks the fallback, so an empty
                // reference is returned; a viewport on a child object is returned as it is.
                // Without this test, reading the field and writing it back would turn the fallback
                // into an explicit viewport.
                return &v.gameObject() == &s.gameObject() ? Ref<RectTransform>() : Ref<RectTransform>(&v);
            })
        .properties(ENGINE_PROPERTIES(ScrollRect, (horizontal, Horizontal), (vertical, Vertical),
                                      (movementType, MovementType), (elasticity, Elasticity),
                                      (inertia, Inertia), (decelerationRate, DecelerationRate)))
        // The normalized position depends on the layout, so it is read and set by method, never stored.
        .methods(ENGINE_MEMBERS(ScrollRect, horizontalNormalizedPosition, setHorizontalNormalizedPosition,
                                verticalNormalizedPosition, setVerticalNormalizedPosition));
    // The touch state is exposed through methods, as it belongs to the running game and is not a
    // setting.
    registry.type<TouchPad>("TouchPad")
        .properties(ENGINE_PROPERTIES(TouchPad, (sensitivity, Sensitivity)))
        .methods(ENGINE_MEMBERS(TouchPad, isTouched, delta));
    // The radius field is the stored number, not the effective one: a stick of 200 by 160 left at
    // 0 reads as 0, although its knob may move 80. The axis and touch state change with the finger
    // and are therefore methods.
    registry.type<Joystick>("Joystick")
        .field("knob", refSetter(&Joystick::setKnob), refGetter(&Joystick::knob))
        .properties(ENGINE_PROPERTIES(Joystick, (radius, Radius), (deadZone, DeadZone)))
        .methods(ENGINE_MEMBERS(Joystick, axis, isTouched));
    // Visibility is not a field; it changes through show, hide and toggle, which also run the
    // screen's hooks. Calling show on a visible screen runs them again.
    registry.type<MenuScreen>("MenuScreen")
        .methods(ENGINE_MEMBERS(MenuScreen, show, hide, toggle, isShowing));
}

// Enumerations go in before the components whose fields use them. A new component belongs in one
// of the steps below, after its base type.
void addUiTypes(content::ComponentRegistry& registry) {
    addEnums(registry);
    addLayout(registry);
    addGraphics(registry);
    addSelectables(registry);
    addControls(registry);
}

}  // namespace

void registerUiComponents(content::ComponentRegistry& registry) {
    // The function is passed, not called, which leaves it to the registry to run it once. Calling
    // addUiTypes directly would bypass that and register every type again on a repeated call.
    registry.include(&addUiTypes);
}

}  // namespace engine::ui
