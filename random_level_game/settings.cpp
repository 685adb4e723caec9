/*
 * Builds a borderless, always-on-top settings window cut to a scroll shape and runs its controls.
 * The constructor lays out the controls and binds their events to the member handlers. FormCreate
 * applies the shape from ScrollRegion. Activation hides TopMenu, and closing shows it again,
 * returns shadow to the play frame, passes the rebuild choice on to SG, and shows and activates SG
 * and GG again. The difficulty group writes SG->difficulty, and the music group plays or stops
 * mp1.
 */
#include "settings.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "platform/Application.h"
#include "platform/Region.h"
#include "platform/StdCtrls.h"

using namespace platform;

namespace tarvik {

TSetting* Setting = nullptr;

namespace {

// Shared background of the form, every radio group and the checkbox, so the controls blend into
// the window.
constexpr TColor kGold = 0x003CCEFF;

// Returns a new font on each call, so the checkbox can add bold and italic without changing the
// groups' font.
TFont Tahoma11() {
    TFont f;
    f.Name = "Tahoma";
    f.Height = 11;
    f.Color = clWindowText;
    return f;
}

// Items are added in the order given, and that order sets the ItemIndex values that the click
// handlers read. The new group is owned by owner.
TRadioGroup* Group(QWidget* owner, int left, int top, int width, int height, const char* caption,
                   std::initializer_list<const char*> items) {
    auto* rg = new TRadioGroup(owner);
    rg->SetBounds(left, top, width, height);
    rg->SetFont(Tahoma11());
    rg->SetCaption(QString::fromUtf8(caption));
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    rg->SetItems(list);
    rg->SetColor(kGold);
    rg->SetTabStop(true);
    return rg;
}

}  // namespace

// Each CombineRgn with RGN_OR returns the union, so the order of the pieces doesn't change the
// result. The pieces are an ellipse over y 0–119, another over y 357–476, the rectangle spanning y
// 51–425 between them, and three outlines.
QRegion ScrollRegion() {
    QRegion target = CreateEllipticRgn(0, 0, 754, 119);
    target = CombineRgn(target, CreateEllipticRgn(13, 357, 767, 476), TCombineMode::RGN_OR);
    target = CombineRgn(target, CreateRectRgn(91, 51, 676, 425), TCombineMode::RGN_OR);
    const std::vector<QPoint> rightStrip{{676, 379}, {679, 367}, {676, 358}, {682, 345}, {674, 319},
                                         {680, 299}, {674, 262}, {684, 232}, {674, 183}, {684, 155},
                                         {671, 118}, {677, 91},  {620, 90},  {619, 375}};
    const std::vector<QPoint> leftEdge{
        {126, 93},  {90, 100},  {84, 114},  {82, 129},  {87, 137},  {91, 144},  {86, 155},  {84, 160},  {83, 171},
        {86, 176},  {91, 186},  {95, 201},  {92, 215},  {88, 221},  {86, 221},  {87, 287},  {94, 307},  {99, 325},
        {99, 337},  {90, 349},  {83, 363},  {77, 374},  {74, 384},  {75, 392},  {81, 393},  {86, 393},  {92, 393},
        {97, 392},  {96, 378},  {85, 368},  {75, 358},  {72, 347},  {78, 337},  {90, 329},  {98, 325},  {106, 315},
        {107, 309}, {95, 301},  {84, 292},  {76, 284},  {72, 273},  {76, 261},  {89, 250},  {99, 244},  {105, 240},
        {97, 230},  {80, 222},  {72, 213},  {70, 204},  {79, 197},  {96, 191},  {104, 185}, {101, 175}, {86, 158},
        {72, 150},  {68, 138},  {78, 124},  {89, 114},  {93, 108},  {97, 101},  {117, 94},  {127, 91}};
    const std::vector<QPoint> rightEdge{{693, 382}, {686, 359}, {668, 342}, {665, 334}, {677, 325}, {688, 317},
                                        {694, 310}, {684, 292}, {660, 276}, {655, 263}, {665, 242}, {682, 228},
                                        {688, 214}, {682, 196}, {658, 175}, {650, 162}, {671, 143}, {685, 131},
                                        {684, 118}, {670, 103}, {662, 99},  {646, 99},  {640, 102}, {640, 134},
                                        {646, 194}, {644, 266}, {672, 340}, {676, 355}, {676, 366}};
    // WINDING fills every loop an outline encloses, including where a long outline such as
    // leftEdge crosses itself.
    for (const auto* polygon : {&rightStrip, &leftEdge, &rightEdge})
        target = CombineRgn(target, CreatePolygonRgn(*polygon, TPolyFillMode::WINDING), TCombineMode::RGN_OR);
    return target;
}

TSetting::TSetting() {
    SetCaption("Setting");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
    SetClientWidth(830);
    SetClientHeight(510);
    SetColor(kGold);

    // Spans the whole client area from x = -8. With bsNone the window has no title bar, so a press
    // on this gradient starts the drag.
    shp1 = new TSRGradient(this);
    shp1->SetBounds(-8, 0, 833, 505);
    shp1->SetStyle(TGradientStyle::gsVertical);
    shp1->SetStartColor(clMaroon);
    shp1->SetEndColor(0x0019ABFF);
    shp1->SetDirection(TGradientDirection::gdDownRight);
    shp1->SetStepWidth(1);
    shp1->SetBuffered(true);
    shp1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        shp1MouseDown(s, b, sh, x, y);
    };

    srchckbx1 = new TSRCheckBox(this);
    srchckbx1->SetBounds(168, 232, 201, 89);
    TFont boxFont = Tahoma11();
    boxFont.Bold = true;
    boxFont.Italic = true;
    srchckbx1->SetFont(boxFont);
    srchckbx1->SetCaption(QString::fromUtf8("Хотите пересоздать уровень?"));
    srchckbx1->SetCheckSize(13);
    srchckbx1->SetSpacing(4);
    srchckbx1->SetColor(kGold);
    srchckbx1->SetTransparent(true);

    // Item order gives difficulty 1, 2 and 3 in rg1Click.
    rg1 = Group(this, 224, 80, 145, 137, "Сложность", {"Мичман", "Капитан 1-го ранга", "Генерал-адмирал"});
    // Index 0 plays the music and index 1 stops it in rg2Click.
    rg2 = Group(this, 384, 224, 161, 145, "Музыкальное сопровождение", {"включено", "отключено"});
    rg3 = Group(this, 384, 128, 225, 81, "Отправка результата на сайт (скоро)",
                {"отправлять", "не отправлять", "спросить, перед отправкой"});
    // Greyed out, and no handler is bound to it.
    rg3->SetEnabled(false);

    btn1 = new TButton(this);
    btn1->SetBounds(48, 400, 697, 57);
    TFont script;
    script.Name = "Vladimir Script";
    script.Height = 32;
    script.Bold = true;
    platform::SetFont(*btn1, script);
    btn1->SetCaption("         S a y     O`k a y     a n d     f o r g e t     s e t t i n g");
    btn1->SetTabStop(true);
    // The checkbox is left out, so Tab cycles only through the three groups and the button.
    SetTabOrder({rg1, rg2, rg3, btn1});

    // The player opens its file as the window is made: a missing file ends the start-up.
    mp1 = new TMediaPlayer(this);
    mp1->SetFileName(kMusicFile);
    mp1->Open();

    rg1->OnClick = [this](TObject* s) { rg1Click(s); };
    rg2->OnClick = [this](TObject* s) { rg2Click(s); };
    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// Parts of the window outside the region are neither drawn nor clickable.
void TSetting::FormCreate(TObject*) { SetWindowRgn(ScrollRegion()); }

void TSetting::FormActivate(TObject*) {
    if (TopMenu) TopMenu->SetVisible(false);
}

// The choice is read before the box is cleared; the other order would lose a ticked box. Clearing
// it means each opening starts unticked.
void TSetting::FormClose(TObject*, TCloseAction&) {
    if (TopMenu) TopMenu->SetVisible(true);
    shadow->ToPlayFrame();
    if (srchckbx1->Checked()) SG->levelBuilt = false;
    srchckbx1->SetChecked(false);
    SG->SetVisible(true);
    GG->SetVisible(true);
    SG->Activate();
}

void TSetting::btn1Click(TObject*) { Close(); }

void TSetting::shp1MouseDown(TObject*, TMouseButton, TShiftState, int, int) { BeginDrag(); }

void TSetting::rg1Click(TObject*) {
    const int d = rg1->ItemIndex() + 1;
    // With no item selected ItemIndex is -1, so d is 0 and the difficulty falls back to 1.
    // Otherwise indexes 0–2 map to 1–3: "Генерал-адмирал" at index 2 gives 3.
    SG->difficulty = static_cast<std::uint8_t>(d == 0 ? 1 : d);
}

void TSetting::rg2Click(TObject*) {
    // With no selection (-1) neither branch runs and the player is left as it is.
    if (rg2->ItemIndex() == 0) mp1->Play();
    if (rg2->ItemIndex() == 1) mp1->Stop();
}

}  // namespace tarvik
