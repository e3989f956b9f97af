// The yardstick of the action figures: a plain Qt program, with no code of the
// program's own, that builds each of its windows with the same widget classes in the
// same numbers, at the same sizes, with the same texts, fonts, colours, list entries
// and names for a screen reader, pictures and a window icon of the same sizes (plain
// gradients, painted once in the run), and reads its settings file at each opening. Every opening builds its window afresh, as the program must;
// the geometry is known beforehand (the tables below), so nothing is measured. What
// the program takes beyond this program is its own doing rather than Qt's.
// scripts/measure_actions.sh times both side by side.
//
// The tables hold pixels at scale 1 as the program lays its windows out with the
// default fonts of this desktop; "kind" is the Qt class the program's widget is or
// derives from.

#include "PlainLinesWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {

// Pixel rectangle relative to the part's parent, passed to setGeometry as it stands.
struct Geometry {
    int left;
    int top;
    int width;
    int height;
};

// Points 0: the window's own font.
struct Face {
    // Above 0, FaceOf applies the whole face. At 0, Make sets no font at all, so weight, underline
    // and stretch are ignored as well.
    double points = 0;
    int weight = 400;
    bool underline = false;
    // 0 leaves the base font's stretch. Any other value goes to QFont::setStretch as a percentage:
    // 85 narrows text to 85% of its normal width.
    int stretch = 0;
};

// Bits that Make and Build test one by one and that the tables combine with |; a part may carry
// several.
enum Flag : unsigned {
    // Build hides such a part after making it, except a page, whose showing is left to its tab or
    // stacked parent.
    kHidden = 1U << 0,
    // Turns on word wrap for a label; other kinds ignore it.
    kWrap = 1U << 1,
    kDefault = 1U << 2, // the default button
    // Make disables the widget; every other part is enabled explicitly.
    kDisabled = 1U << 3,
    // The icon is the cached 16 by 16 gradient picture.
    kArrow = 1U << 4, // a button showing an arrow icon
    // Every part with this flag gets the same fixed tool tip text.
    kTip = 1U << 5,
    // Sets Qt::WA_TransparentForMouseEvents, so clicks pass through to whatever lies beneath.
    kNoMouse = 1U << 6,
    // Gives a sunken panel frame, for labels only.
    kSunken = 1U << 7,
    kFocusBorder = 1U << 8, // a border in the highlight colour while focused
    // The text is drawn in grey through the WindowText palette role.
    kGrey = 1U << 9,        // dotted leaders
    // The colour and the hand cursor come from this flag; the underline comes from the part's
    // Face.
    kLink = 1U << 10,       // blue, underlined, hand pointer
    // When kGrey, kWhite and kLink meet on one part, Make applies them in that order, so the last
    // one set wins.
    kWhite = 1U << 11,
    // Gives the pointing-hand cursor, which kLink also gives.
    kHand = 1U << 12,
    // Labels only: a cached gradient picture sized to the part's own geometry replaces the text.
    kPicture = 1U << 13, // shows a picture of its size
    // Build makes the part without a parent and adds it with addTab, using text as the tab
    // caption. When the parent is not a tab widget, the part is added as a stacked page instead.
    kPage = 1U << 14,    // a page of its tab or stacked parent
};

// One widget to build. Build looks up parent among the widgets already made, so a parent index
// must be lower than the part's own index.
struct Part {
    // Matched by strcmp in Make; any kind it does not know gives a plain QWidget.
    const char* kind;
    int parent; // index in the same table; -1 the window
    Geometry geometry;
    Face face;
    unsigned flags;
    // A Qt::Alignment value stored as an int and applied to labels only; 132, for instance, is
    // Qt::AlignHCenter (4) plus Qt::AlignVCenter (128).
    int alignment;
    // It is also the caption of a button, check box, group box or label, and a page's tab caption.
    // For a drop-down list it is parsed with toInt, so "1" picks the second entry.
    const char* text; // a drop-down list's current entry; a grid's column count
    // Set on the widget only when not empty.
    const char* name; // for a screen reader
    // Empty entries are dropped when the string is split, so an empty string gives no entries.
    const char* items; // entries split by '|', a grid's cells by a tab
    // Set on every widget. Open and SameWidgetsWindow find buttons, balls, panels and the
    // announcement line by this name, so renaming a part changes what they pick up.
    const char* objectName;
};

// The main window's client area. Part 0 becomes the central widget, and the pic panels sit on
// Picture1. Only the panels that own ball labels (parts 6 to 11, 13 to 19, 21 to 26, 33 to 38 and
// 59 to 64) can be shown by Arrange. Part 72 hangs under part 71, the announcer.
constexpr Part kMainParts[] = {
    {"QWidget", -1, {0, 18, 595, 341}, {}, 0, 0, "", "", "", ""},
    {"QLabel", 0, {1, 0, 593, 297}, {}, kPicture, 129, "", "", "", "Picture1"},
    {"QLabel", 1, {192, 16, 361, 25}, {8.25, 700, false, 95}, kHidden | kWhite, 36, "Select 'Tools', 'Options' from the menu to select your lottery", "", "", "lblSelect"},
    {"QLabel", 1, {13, 101, 151, 250}, {9.75, 700, false, 0}, kWrap | kTip | kWhite | kHand, 36, "Don't pick numbers that have already won, especially not from recent draws...", "", "", "lblDYK"},
    {"QLabel", 1, {15, 258, 105, 29}, {8.25, 700, true, 0}, kTip | kLink, 33, "More info...", "", "", "lblMoreInfo"},
    {"QLabel", 1, {184, 8, 376, 52}, {9.75, 700, false, 0}, kTip | kHand | kPicture, 129, "", "National Lotto", "", "picLotto"},
    {"QLabel", 5, {89, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblUKLotto_0"},
    {"QLabel", 5, {126, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblUKLotto_1"},
    {"QLabel", 5, {163, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "03", "", "", "lblUKLotto_2"},
    {"QLabel", 5, {200, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "04", "", "", "lblUKLotto_3"},
    {"QLabel", 5, {237, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "05", "", "", "lblUKLotto_4"},
    {"QLabel", 5, {274, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "06", "", "", "lblUKLotto_5"},
    {"QLabel", 1, {184, 64, 376, 52}, {9.75, 700, false, 0}, kTip | kHand | kPicture, 129, "", "EuroMillions", "", "picEuroMillions"},
    {"QLabel", 12, {89, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblEuro_0"},
    {"QLabel", 12, {126, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblEuro_1"},
    {"QLabel", 12, {163, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "03", "", "", "lblEuro_2"},
    {"QLabel", 12, {200, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "04", "", "", "lblEuro_3"},
    {"QLabel", 12, {237, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "05", "", "", "lblEuro_4"},
    {"QLabel", 12, {286, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblEuro_5"},
    {"QLabel", 12, {335, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblEuro_6"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kTip | kHand | kPicture, 129, "", "Thunderball", "", "picThunderBall"},
    {"QLabel", 20, {89, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblThunderball_0"},
    {"QLabel", 20, {126, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblThunderball_1"},
    {"QLabel", 20, {163, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "03", "", "", "lblThunderball_2"},
    {"QLabel", 20, {200, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "04", "", "", "lblThunderball_3"},
    {"QLabel", 20, {237, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "05", "", "", "lblThunderball_4"},
    {"QLabel", 20, {308, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblThunderball_5"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Florida Lotto", "", "picFloridaLotto"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Daily Play", "", "picDailyPlay"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Florida Mega Money", "", "picMegaMoney"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Florida Fantasy 5", "", "picFantasy5"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Texas Lotto", "", "picTexasLotto"},
    {"QLabel", 1, {184, 176, 376, 52}, {9.75, 700, false, 0}, kTip | kHand | kPicture, 129, "", "Mega Millions", "", "picMegamillions"},
    {"QLabel", 32, {89, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblMegamillions_0"},
    {"QLabel", 32, {126, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblMegamillions_1"},
    {"QLabel", 32, {163, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "03", "", "", "lblMegamillions_2"},
    {"QLabel", 32, {200, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "04", "", "", "lblMegamillions_3"},
    {"QLabel", 32, {237, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "05", "", "", "lblMegamillions_4"},
    {"QLabel", 32, {308, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblMegamillions_5"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Florida Play4", "", "picPlay4"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "California Super Lotto", "", "picSuperlotto"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Arizona Pick", "", "picPick"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "BC/49", "", "picBC49"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "6/49", "", "pic649"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Colorado Lotto", "", "picColorado"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Connecticut Classic Lotto", "", "picConnecticut"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Illinois Lotto", "", "picIllinois"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Indiana Hoosier Lotto", "", "picIndiana"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Louisiana Lotto", "", "picLouisiana"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Massachusetts Megabucks", "", "picMassachusetts"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Michigan Classic Lotto 47", "", "picMichigan"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Missouri Lotto", "", "picMissouri"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "New Jersey Lotto", "", "picNewJersey"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "New York Lotto", "", "picNewYork"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Oregon Megabucks", "", "picOregon"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Quebec 49", "", "picQuebec"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Tri-State Megabucks", "", "picMegabucks"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Hot Lotto", "", "picHotlotto"},
    {"QLabel", 1, {184, 232, 376, 52}, {9.75, 700, false, 0}, kTip | kHand | kPicture, 129, "", "Powerball", "", "picPowerball"},
    {"QLabel", 58, {89, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblPowerball_0"},
    {"QLabel", 58, {126, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "02", "", "", "lblPowerball_1"},
    {"QLabel", 58, {163, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "03", "", "", "lblPowerball_2"},
    {"QLabel", 58, {200, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "04", "", "", "lblPowerball_3"},
    {"QLabel", 58, {237, 17, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "05", "", "", "lblPowerball_4"},
    {"QLabel", 58, {308, 16, 25, 17}, {9.75, 700, false, 0}, kHidden, 132, "01", "", "", "lblPowerball_5"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Washington Lotto", "", "picWashington"},
    {"QLabel", 1, {184, 120, 376, 52}, {9.75, 700, false, 0}, kHidden | kTip | kHand | kPicture, 129, "", "Wisconsin Megabucks", "", "picWisconsin"},
    {"QPushButton", 0, {416, 304, 177, 33}, {12, 700, false, 0}, kDefault, 0, "Numbrio", "", "", "cmdGenerate"},
    {"QLabel", 0, {24, 304, 377, 17}, {8.25, 400, false, 95}, 0, 34, "You really can beat the odds by winning cash prizes every week - FREE!", "", "", "lblThinkLucky"},
    {"QLabel", 0, {120, 320, 153, 17}, {}, 0, 34, "To find out how, just visit...", "", "", "Label1"},
    {"QLabel", 0, {277, 317, 127, 23}, {8.25, 400, true, 95}, kTip | kLink, 34, "numbrio.example.com", "To find out how, just visit... numbrio.example.com", "", "Label2"},
    {"QWidget", 0, {0, 0, 1, 1}, {}, kNoMouse, 0, "", "", "", "announcer"},
    {"QWidget", 71, {1, 0, 1, 1}, {}, kHidden | kNoMouse, 0, "", "", "", "announcement"},
};

// The Odds Of Winning dialog. Parts 4 and 17 are the two pages of the stacked widget at part 3;
// part 4 is added first, so it is the page shown. Part 69 hangs under part 68.
constexpr Part kOddsParts[] = {
    {"QLabel", -1, {8, 16, 145, 17}, {}, 0, 33, "Select a Lottery", "", "", "Label177"},
    {"QComboBox", -1, {8, 32, 265, 21}, {}, 0, 0, "1", "", "Europe: EuroMillions|Syndira|UK: National Lotto|UK: Thunderball|USA: Mega Millions|USA: Powerball", "cboSelect"},
    {"QCheckBox", -1, {277, 40, 140, 19}, {}, 0, 0, "Include ALL Lotteries", "", "", "chkViewAll"},
    {"QStackedWidget", -1, {8, 64, 409, 361}, {}, 0, 0, "", "", "", ""},
    {"QGroupBox", 3, {0, 0, 409, 361}, {}, 0, 0, "Syndira Advantage", "", "", "fraSyndira"},
    {"QLabel", 4, {16, 24, 70, 54}, {}, kPicture, 129, "", "Syndira logo", "", "Picture12"},
    {"QLabel", 4, {96, 24, 305, 73}, {}, kWrap, 33, "An online syndicate based on the UK National Lotto & EuroMillions that greatly improves your chances of winning more cash prizes, more often due to their unique multi-win system.", "", "", "Label122"},
    {"QLabel", 4, {16, 104, 110, 13}, {8.25, 700, true, 0}, 0, 33, "UK National Lotto", "", "", "Label155"},
    {"QLabel", 4, {16, 120, 377, 57}, {}, kWrap, 33, "The Syndira syndicate system gives you a huge 702% greater chance of scooping the jackpot over playing the normal way. What this means is your chances of winning a cash prize jump from 1 in 54, to an amazing 1 in 13.", "", "", "Label156"},
    {"QLabel", 4, {225, 176, 42, 19}, {12, 400, false, 0}, kGrey, 36, ".......", "", "", "Label158"},
    {"QLabel", 4, {16, 176, 204, 19}, {12, 700, false, 0}, 0, 33, "Overall odds of a prize", "", "", "Label157"},
    {"QLabel", 4, {272, 176, 62, 19}, {12, 700, false, 0}, 0, 33, "1 in 13", "", "", "Label159"},
    {"QLabel", 4, {16, 216, 77, 13}, {8.25, 700, true, 0}, 0, 33, "EuroMillions", "", "", "Label160"},
    {"QLabel", 4, {16, 232, 377, 65}, {}, kWrap, 33, "The Syndira syndicate system works in a similar way with the EuroMillions but with an even greater advantage - a whopping 3,600% greater chance of scooping the jackpot over playing the normal way. This means your chances of winning a cash prize jump from 1 in 24, to a truly staggering 1 in 4.", "", "", "Label161"},
    {"QLabel", 4, {225, 304, 42, 19}, {12, 400, false, 0}, kGrey, 36, ".......", "", "", "Label164"},
    {"QLabel", 4, {16, 304, 204, 19}, {12, 700, false, 0}, 0, 33, "Overall odds of a prize", "", "", "Label163"},
    {"QLabel", 4, {272, 304, 51, 19}, {12, 700, false, 0}, 0, 33, "1 in 4", "", "", "Label162"},
    {"QGroupBox", 3, {0, 0, 640, 480}, {}, kHidden, 0, "", "", "", "fraLottery"},
    {"QLabel", 17, {16, 24, 70, 54}, {}, kSunken, 33, "", "", "", "picLottery"},
    {"QLabel", 17, {96, 24, 305, 73}, {}, kWrap, 33, "", "", "", "lblDescription"},
    {"QWidget", 17, {40, 88, 361, 265}, {}, 0, 0, "", "", "", "Picture4"},
    {"QLabel", 20, {8, 8, 38, 13}, {8.25, 700, true, 0}, 0, 33, "Match", "", "", "Label60"},
    {"QLabel", 20, {240, 8, 32, 13}, {8.25, 700, true, 0}, 0, 33, "Odds", "", "", "Label59"},
    {"QLabel", 20, {8, 32, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_0"},
    {"QLabel", 20, {8, 32, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_0"},
    {"QLabel", 20, {240, 32, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_0"},
    {"QLabel", 20, {8, 48, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_1"},
    {"QLabel", 20, {8, 48, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_1"},
    {"QLabel", 20, {240, 48, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_1"},
    {"QLabel", 20, {8, 64, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_2"},
    {"QLabel", 20, {8, 64, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_2"},
    {"QLabel", 20, {240, 64, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_2"},
    {"QLabel", 20, {8, 80, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_3"},
    {"QLabel", 20, {8, 80, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_3"},
    {"QLabel", 20, {240, 80, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_3"},
    {"QLabel", 20, {8, 96, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_4"},
    {"QLabel", 20, {8, 96, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_4"},
    {"QLabel", 20, {240, 96, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_4"},
    {"QLabel", 20, {8, 112, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_5"},
    {"QLabel", 20, {8, 112, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_5"},
    {"QLabel", 20, {240, 112, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_5"},
    {"QLabel", 20, {8, 128, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_6"},
    {"QLabel", 20, {8, 128, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_6"},
    {"QLabel", 20, {240, 128, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_6"},
    {"QLabel", 20, {8, 144, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_7"},
    {"QLabel", 20, {8, 144, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_7"},
    {"QLabel", 20, {240, 144, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_7"},
    {"QLabel", 20, {8, 160, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_8"},
    {"QLabel", 20, {8, 160, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_8"},
    {"QLabel", 20, {240, 160, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_8"},
    {"QLabel", 20, {8, 176, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_9"},
    {"QLabel", 20, {8, 176, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_9"},
    {"QLabel", 20, {240, 176, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_9"},
    {"QLabel", 20, {8, 192, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_10"},
    {"QLabel", 20, {8, 192, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_10"},
    {"QLabel", 20, {240, 192, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_10"},
    {"QLabel", 20, {8, 208, 232, 17}, {9.75, 400, false, 0}, kHidden | kGrey, 36, ".........................................................", "", "", "lblLine_11"},
    {"QLabel", 20, {8, 208, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblMatch_11"},
    {"QLabel", 20, {240, 208, 7, 15}, {9.75, 400, false, 0}, 0, 33, "", "", "", "lblOdds_11"},
    {"QLabel", 20, {217, 240, 18, 19}, {12, 400, false, 0}, kGrey, 36, "..", "", "", "lblLineOverall"},
    {"QLabel", 20, {8, 240, 204, 19}, {12, 700, false, 0}, 0, 33, "Overall odds of a prize", "", "", "lblMatchOverall"},
    {"QLabel", 20, {240, 240, 9, 19}, {12, 700, false, 0}, 0, 33, "", "", "", "lblOddsOverall"},
    {"QTableWidget", 20, {0, 0, 361, 265}, {}, kNoMouse, 0, "2 cols", "Prize tiers", "", "grdTiers"},
    {"QPushButton", -1, {160, 432, 81, 25}, {}, kDefault, 0, "OK", "", "", "cmdOK"},
    {"QPushButton", -1, {248, 432, 81, 25}, {}, 0, 0, "Cancel", "", "", "cmdCancel"},
    {"QPushButton", -1, {336, 432, 81, 25}, {}, 0, 0, "&Help", "", "", "cmdHelp"},
    {"QLabel", -1, {0, 458, 280, 27}, {}, kWrap, 66, "For more information about the Syndira advantage, just visit:", "", "", "Label34"},
    {"QLabel", -1, {287, 466, 130, 19}, {8.25, 400, true, 0}, kLink, 129, "numbrio.example.com", "", "", "lblCompany"},
    {"QWidget", -1, {0, 0, 1, 1}, {}, kNoMouse, 0, "", "", "", "announcer"},
    {"QWidget", 68, {1, 0, 1, 1}, {}, kHidden | kNoMouse, 0, "", "", "", "announcement"},
};

// The League Table dialog; the grid's items give six rows, each of two tab-separated cells.
constexpr Part kLeagueParts[] = {
    {"QLabel", -1, {8, 16, 145, 17}, {}, 0, 33, "Lottery League Table", "", "", "Label1"},
    {"QTableWidget", -1, {8, 32, 275, 257}, {}, 0, 0, "2 cols", "Lottery League Table", "Syndira	1 in 4|UK: Thunderball	1 in 18|Europe: EuroMillions	1 in 24|USA: Powerball	1 in 36|USA: Mega Millions	1 in 40|UK: National Lotto	1 in 54", "grdTable"},
    {"QPushButton", -1, {296, 32, 81, 25}, {}, kDefault, 0, "OK", "", "", "cmdOK"},
    {"QPushButton", -1, {296, 64, 81, 25}, {}, 0, 0, "Cancel", "", "", "cmdCancel"},
    {"QPushButton", -1, {296, 112, 81, 25}, {}, 0, 0, "&Help", "", "", "cmdHelp"},
    {"QGroupBox", -1, {296, 168, 81, 121}, {}, 0, 0, "Sort By...", "", "", "fraSortBy"},
    {"QRadioButton", 5, {8, 32, 65, 19}, {}, 0, 0, "Lottery", "", "", "optSortBy_1"},
    {"QRadioButton", 5, {8, 56, 54, 19}, {}, 0, 0, "Odds", "", "", "optSortBy_0"},
    {"QCheckBox", -1, {8, 296, 140, 19}, {}, 0, 0, "Include ALL Lotteries", "", "", "chkViewAll"},
    {"QLabel", -1, {247, 293, 130, 19}, {8.25, 400, true, 0}, kLink, 129, "numbrio.example.com", "", "", "lblCompany"},
};

// The Options dialog. Part 4 is the tab widget's only page. Parts 5 to 13 name part 3, the tab
// widget itself, as their parent, so Build places them directly in the tab widget, positioned
// relative to it. Part 15 hangs under part 14.
constexpr Part kOptionsParts[] = {
    {"QPushButton", -1, {176, 248, 81, 25}, {}, kDefault, 0, "OK", "", "", "cmdOK"},
    {"QPushButton", -1, {264, 248, 81, 25}, {}, 0, 0, "Cancel", "", "", "cmdCancel"},
    {"QPushButton", -1, {352, 248, 81, 25}, {}, 0, 0, "&Help", "", "", "cmdHelp"},
    {"QTabWidget", -1, {8, 16, 425, 217}, {}, 0, 0, "", "View", "", "SSTab1"},
    {"QWidget", 3, {0, 0, 421, 190}, {}, kPage, 0, "View", "", "", ""},
    {"QLabel", 3, {8, 40, 97, 13}, {8.25, 700, false, 0}, 0, 33, "Played (5 max.)", "", "", "lblPlayed"},
    {"QLabel", 3, {232, 40, 65, 17}, {}, 0, 33, "Not Played", "", "", "Label2"},
    {"QListWidget", 3, {8, 56, 185, 108}, {8.25, 400, false, 85}, 0, 0, "", "Played (5 max.)", "UK: National Lotto|Europe: EuroMillions|UK: Thunderball|USA: Mega Millions|USA: Powerball", "lstPlayed"},
    {"QListWidget", 3, {232, 56, 185, 147}, {8.25, 400, false, 85}, kDisabled, 0, "", "Not Played", "Canada: 6/49|Canada: BC/49|Canada: Quebec 49|UK: Daily Play|USA: Arizona Pick|USA: California Super Lotto|USA: Colorado Lotto|USA: Connecticut Classic Lotto|USA: Florida Fantasy 5|USA: Florida Lotto|USA: Florida Mega Money|USA: Florida Play4|USA: Hot Lotto|USA: Illinois Lotto|USA: Indiana Hoosier Lotto|USA: Louisiana Lotto|USA: Massachusetts Megabucks|USA: Michigan Classic Lotto 47|USA: Missouri Lotto|USA: New Jersey Lotto|USA: New York Lotto|USA: Oregon Megabucks|USA: Texas Lotto|USA: Tri-State Megabucks|USA: Washington Lotto|USA: Wisconsin Megabucks", "lstNotPlayed"},
    {"QPushButton", 3, {200, 72, 25, 25}, {}, kDisabled | kArrow | kTip, 0, "", "Add to played", "", "cmdAdd"},
    {"QPushButton", 3, {200, 104, 25, 25}, {}, kDisabled | kArrow | kTip, 0, "", "Remove from played", "", "cmdRemove"},
    {"QLabel", 3, {71, 184, 58, 17}, {}, 0, 33, "Order by...", "", "", "Label3"},
    {"QPushButton", 3, {136, 176, 25, 25}, {}, kDisabled | kArrow | kTip, 0, "", "Move up", "", "cmdUp"},
    {"QPushButton", 3, {168, 176, 25, 25}, {}, kDisabled | kArrow | kTip, 0, "", "Move down", "", "cmdDown"},
    {"QWidget", -1, {0, 0, 1, 1}, {}, kNoMouse, 0, "", "", "", "announcer"},
    {"QWidget", 14, {1, 0, 1, 1}, {}, kHidden | kNoMouse, 0, "", "", "", "announcement"},
};

// The About dialog: part 1 sits on the picture label at part 0, and parts 3 and 4 sit inside the
// Information group box.
constexpr Part kAboutParts[] = {
    {"QLabel", -1, {8, 8, 370, 176}, {}, kPicture, 129, "", "Lottery Numbrio", "", "picIcon"},
    {"QLabel", 0, {96, 152, 259, 15}, {}, 0, 130, "Version 1.0 (build 7)", "", "", "lblVersion"},
    {"QGroupBox", -1, {8, 192, 369, 89}, {}, 0, 0, "Information", "", "", "fraComments"},
    {"QLabel", 2, {8, 24, 52, 52}, {}, kPicture, 132, "", "Program icon", "", "Picture1"},
    {"QPlainTextEdit", 2, {64, 24, 297, 52}, {}, kFocusBorder, 0, "This program can be used as a tool to generate random numbers for their respective lotteries. No claim is made that the numbers generated will guarantee the user of winning any cash prizes. Also, the promotions contained in this program are not to be associated in any way with the function of the program as a random number generator. Lottery Numbrio is given away free of charge and may be copied and passed on freely, as long as it is not sold or changed.", "Comments", "", "txtComments"},
    {"QLabel", -1, {16, 288, 107, 17}, {}, 0, 33, "Brought to you by -", "", "", "Label1"},
    {"QLabel", -1, {13, 301, 135, 23}, {8.25, 400, true, 0}, kTip | kLink, 129, "numbrio.example.com", "", "", "lblCompany"},
    {"QPushButton", -1, {200, 296, 84, 23}, {}, kDefault, 0, "OK", "", "", "cmdOK"},
    {"QPushButton", -1, {296, 296, 83, 23}, {}, 0, 0, "&System Info...", "", "", "cmdSysInfo"},
};

// The settings file named on the command line, in the program's layout.
QString& SettingsPath() {
    // main sets it once before any window opens; every read and write goes through this one copy.
    static QString path;
    return path;
}

// The whole settings file as section/key = value, read afresh as each window opens.
QHash<QString, QString> ReadSettings() {
    QHash<QString, QString> values;
    QFile file(SettingsPath());
    // A missing or unreadable file gives an empty hash. Arrange reads that as no panel played, and
    // Open as every check box unchecked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return values;
    }
    QString section;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // "[odds]" gives the section odds: the text between the first and last characters,
        // whatever the last one is.
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0) {
            values.insert(section + QLatin1Char('/') + line.left(equals), line.mid(equals + 1));
        }
    }
    return values;
}

// What an OK that stores a choice comes to: the file written anew, safely.
void WriteSettings(const QHash<QString, QString>& values) {
    // Entries are grouped back into sections by the text before the first '/', which ReadSettings
    // always puts in its keys. QHash keeps no order, so sections and keys may be written in a
    // different order than they were read.
    QHash<QString, QStringList> sections;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        const qsizetype slash = entry.key().indexOf(QLatin1Char('/'));
        sections[entry.key().left(slash)] << entry.key().mid(slash + 1) + QLatin1Char('=') +
                                                 entry.value();
    }
    // QSaveFile writes to a temporary file and replaces the settings file only on commit, so a
    // failed write leaves the old file whole. If the file cannot be opened, nothing is written.
    QSaveFile file(SettingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return;
    }
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        file.write((QLatin1Char('[') + section.key() + QStringLiteral("]\n")).toUtf8());
        file.write((section.value().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    file.commit();
}

// A picture of the given size, painted once in the run as the program keeps its own.
QPixmap Picture(QSize size) {
    // One pixmap per size for the whole run: each size is painted at most once, and later calls
    // return the kept copy.
    static QHash<quint64, QPixmap> kept;
    // Width goes in the upper 32 bits and height in the lower ones, so two sizes never share a
    // key; 376 by 52 gives (376 << 32) | 52.
    const quint64 key = (quint64(size.width()) << 32) | quint64(size.height());
    if (const auto found = kept.constFind(key); found != kept.constEnd()) {
        return *found;
    }
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A diagonal two-colour gradient covers the whole pixmap, then a filled circle 80% of the
    // height across is set in by 5% of the width and 10% of the height. At 376 by 52 the circle is
    // 41.6 across, at (18.8, 5.2).
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(0x20, 0x40, 0x90));
    ground.setColorAt(1, QColor(0x90, 0xC0, 0xF0));
    painter.fillRect(picture.rect(), ground);
    painter.setBrush(QColor(0xF0, 0xC0, 0x20));
    painter.drawEllipse(QRectF(size.width() * 0.05, size.height() * 0.1, size.height() * 0.8,
                               size.height() * 0.8));
    painter.end();
    kept.insert(key, picture);
    return picture;
}

QIcon WindowIcon() {
    QIcon icon;
    // Uses the cached 64 by 64 picture, so the icon shares the cache with any part of that size.
    icon.addPixmap(Picture(QSize(64, 64)));
    return icon;
}

QFont FaceOf(const QFont& base, const Face& face) {
    // Make passes the widget's inherited font, so the family and everything the face does not name
    // carry over.
    QFont font = base;
    font.setPointSizeF(face.points);
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setUnderline(face.underline);
    if (face.stretch != 0) {
        font.setStretch(face.stretch);
    }
    return font;
}

// Only the WindowText role changes, the role labels draw their text with. The palette is copied
// and set back, so every other role keeps its inherited value.
void Colour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Creates the widget for its kind and applies that kind's own settings. Then it applies what every
// kind shares: object name, geometry, font, screen-reader name, flags and enabled state. The
// result belongs to parent, or, when parent is null, to the tab or stacked widget that Build adds
// it to.
QWidget* Make(const Part& part, QWidget* parent) {
    const QString text = QString::fromUtf8(part.text);
    const QStringList items = QString::fromUtf8(part.items).split(QLatin1Char('|'),
                                                                  Qt::SkipEmptyParts);
    const char* kind = part.kind;
    QWidget* widget = nullptr;
    if (std::strcmp(kind, "QLabel") == 0) {
        auto* label = new QLabel(parent);
        if ((part.flags & kPicture) != 0) {
            label->setPixmap(Picture(QSize(part.geometry.width, part.geometry.height)));
        } else {
            label->setText(text);
        }
        label->setWordWrap((part.flags & kWrap) != 0);
        label->setAlignment(static_cast<Qt::Alignment>(part.alignment));
        if ((part.flags & kSunken) != 0) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        widget = label;
    } else if (std::strcmp(kind, "QPushButton") == 0) {
        auto* button = new QPushButton(text, parent);
        button->setDefault((part.flags & kDefault) != 0);
        if ((part.flags & kArrow) != 0) {
            button->setIcon(QIcon(Picture(QSize(16, 16))));
        }
        widget = button;
    } else if (std::strcmp(kind, "QCheckBox") == 0) {
        widget = new QCheckBox(text, parent);
    } else if (std::strcmp(kind, "QRadioButton") == 0) {
        auto* option = new QRadioButton(text, parent);
        // Of the two sort options, only the one named optSortBy_1 starts checked.
        option->setChecked(std::strcmp(part.objectName, "optSortBy_1") == 0);
        widget = option;
    } else if (std::strcmp(kind, "QGroupBox") == 0) {
        widget = new QGroupBox(text, parent);
    } else if (std::strcmp(kind, "QComboBox") == 0) {
        auto* box = new QComboBox(parent);
        box->addItems(items);
        // "1" selects the second item; text that is not a number gives 0, the first.
        box->setCurrentIndex(text.toInt());
        widget = box;
    } else if (std::strcmp(kind, "QListWidget") == 0) {
        auto* list = new QListWidget(parent);
        list->addItems(items);
        widget = list;
    } else if (std::strcmp(kind, "QTableWidget") == 0) {
        // One row per '|' entry, each split at tabs into cells. The table is read-only, with no
        // row headers and no horizontal scroll bar.
        auto* table = new QTableWidget(static_cast<int>(items.size()), text.toInt(), parent);
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int row = 0; row < items.size(); ++row) {
            const QStringList cells = items[row].split(QLatin1Char('\t'));
            for (int column = 0; column < cells.size(); ++column) {
                table->setItem(row, column, new QTableWidgetItem(cells[column]));
            }
        }
        widget = table;
    } else if (std::strcmp(kind, "QPlainTextEdit") == 0) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(true);
        // The vertical scroll bar is shown whatever the text's length.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setPlainText(text);
        widget = edit;
    } else if (std::strcmp(kind, "QTabWidget") == 0) {
        widget = new QTabWidget(parent);
    } else if (std::strcmp(kind, "QStackedWidget") == 0) {
        widget = new QStackedWidget(parent);
    } else {
        widget = new QWidget(parent);
    }
    // From here on, every kind gets the same treatment.
    widget->setObjectName(QString::fromLatin1(part.objectName));
    widget->setGeometry(part.geometry.left, part.geometry.top, part.geometry.width,
                        part.geometry.height);
    // A part whose face is {} keeps the font it inherits from its parent.
    if (part.face.points > 0) {
        widget->setFont(FaceOf(widget->font(), part.face));
    }
    if (part.name[0] != '\0') {
        widget->setAccessibleName(QString::fromUtf8(part.name));
    }
    if ((part.flags & kTip) != 0) {
        widget->setToolTip(QStringLiteral("Internet connection required..."));
    }
    if ((part.flags & kGrey) != 0) {
        Colour(widget, QColor(0x80, 0x80, 0x80));
    }
    if ((part.flags & kWhite) != 0) {
        Colour(widget, Qt::white);
    }
    if ((part.flags & kLink) != 0) {
        Colour(widget, QColor(0x0A, 0x4B, 0xB5));
    }
    // Either kLink or kHand alone is enough for the hand cursor.
    if ((part.flags & (kLink | kHand)) != 0) {
        widget->setCursor(Qt::PointingHandCursor);
    }
    if ((part.flags & kNoMouse) != 0) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if ((part.flags & kFocusBorder) != 0) {
        widget->setStyleSheet(
            QStringLiteral("QPlainTextEdit:focus { border: 2px solid palette(highlight); }"));
    }
    // Always called, so a widget is enabled unless kDisabled is set.
    widget->setEnabled((part.flags & kDisabled) == 0);
    return widget;
}

// Builds a table's widgets in order under window; returns them by index.
template <std::size_t N> std::vector<QWidget*> Build(const Part (&parts)[N], QWidget* window) {
    std::vector<QWidget*> made;
    // made[i] is always the widget for parts[i], pages included; that is what lets a later part
    // name it by index.
    made.reserve(N);
    for (const Part& part : parts) {
        QWidget* parent = part.parent < 0 ? window : made[static_cast<std::size_t>(part.parent)];
        // A kPage part, or any part under a stacked widget, is made without a parent and handed to
        // its container, which takes it over. The static_cast requires a kPage part's parent to be
        // a tab or stacked widget.
        if ((part.flags & kPage) != 0 || qobject_cast<QStackedWidget*>(parent) != nullptr) {
            QWidget* page = Make(part, nullptr);
            if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
                tabs->addTab(page, QString::fromUtf8(part.text));
            } else {
                static_cast<QStackedWidget*>(parent)->addWidget(page);
            }
            made.push_back(page);
            // continue skips the kHidden test below, so the stacked or tab widget alone decides
            // which page is visible.
            continue;
        }
        QWidget* widget = Make(part, parent);
        if ((part.flags & kHidden) != 0) {
            widget->hide();
        }
        made.push_back(widget);
    }
    return made;
}

// What the program's screen-reader status line does: its message appears.
void Announce(QWidget* message) {
    // The zero-delay timer runs once control is back in the event loop, after the current event.
    // Hiding and then showing sends fresh hide and show events for the message widget. Because the
    // call is tied to message, it is dropped if message is destroyed first.
    QTimer::singleShot(0, message, [message] {
        message->hide();
        message->show();
    });
}

void CentreOnScreen(QWidget& window) {
    // With an available area of 1920 by 1080 at 0,0 and a 440 by 281 dialog, the centres are (959,
    // 539) and (219, 140), so the dialog moves to (740, 399).
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

// One opening: the file read, the window built, shown modally and gone.
template <std::size_t N>
bool Open(QWidget* owner, const char* title, QSize size, const Part (&parts)[N]) {
    // Read anew on every opening, before the dialog is built; the same values feed the check boxes
    // and, for Options, the write-back.
    const QHash<QString, QString> settings = ReadSettings();
    QDialog dialog(owner);
    dialog.setWindowTitle(QString::fromUtf8(title));
    // CustomizeWindowHint keeps only the hints listed here: a title bar and a close button.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setModal(true);
    dialog.setFont(owner->font());
    // The size is fixed first, so CentreOnScreen works from the final size.
    dialog.setFixedSize(size);
    CentreOnScreen(dialog);
    const std::vector<QWidget*> made = Build(parts, &dialog);
    // Buttons are wired by object name: cmdOK accepts and takes the focus, cmdCancel rejects, and
    // any other button does nothing. Every check box, in whichever dialog, is checked only when
    // odds/viewall is exactly "1".
    for (QWidget* widget : made) {
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (button->objectName() == QLatin1String("cmdOK")) {
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
                button->setFocus();
            } else if (button->objectName() == QLatin1String("cmdCancel")) {
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
            }
        }
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setChecked(settings.value(QStringLiteral("odds/viewall")) == QLatin1String("1"));
        }
    }
    // exec blocks until OK, Cancel or the close button ends the dialog; only OK counts as
    // accepted.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Only the Options dialog writes the file back, and it writes the values just read, so the
    // entries stay the same apart from their order.
    if (accepted && std::strcmp(title, "Options") == 0) {
        WriteSettings(settings);
    }
    return accepted;
}

// Main window built from kMainParts. The constructor finds the ball labels, panels and
// announcement line by object name. Draw writes the balls and Arrange places the panels from the
// settings file; Draw and every menu opening announce through message_.
class SameWidgetsWindow : public QMainWindow {
public:
    SameWidgetsWindow() {
        setWindowTitle(QStringLiteral("Same Widgets"));
        // Set before Build, so every part without a face of its own inherits this 8.25-point font,
        // and FaceOf starts from it.
        QFont font(QStringLiteral("Sans Serif"));
        font.setPointSizeF(8.25);
        setFont(font);
        made_ = Build(kMainParts, this);
        // Part 0 was made as a child of the window and becomes its central widget here.
        setCentralWidget(made_.front());
        for (QWidget* widget : made_) {
            // Ball labels are the lbl parts with a '_' in the name, 31 in all; lblSelect and
            // lblMoreInfo have none and are left out.
            if (widget->objectName().startsWith(QLatin1String("lbl")) &&
                widget->objectName().contains(QLatin1Char('_'))) {
                balls_.push_back(static_cast<QLabel*>(widget));
            }
            // Every pic part counts as a panel, 31 in all, whether or not it has balls; Picture1
            // starts with a capital letter and is not one.
            if (widget->objectName().startsWith(QLatin1String("pic"))) {
                panels_.push_back(widget);
            }
            if (widget->objectName() == QLatin1String("announcement")) {
                message_ = widget;
            }
        }
        // The table must hold a cmdGenerate button. Return and Enter both click it, so Draw runs
        // the same way from either key or the mouse.
        auto* generate = findChild<QPushButton*>(QStringLiteral("cmdGenerate"));
        connect(generate, &QPushButton::clicked, this, [this] { Draw(); });
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), this);
            connect(shortcut, &QShortcut::activated, generate, &QPushButton::click);
        }
        BuildMenus();
        // 595 by 359 is the client part's width, and its top of 18 plus its height of 341.
        setFixedSize(595, 359);
        CentreOnScreen(*this);
        generate->setFocus();
        // Called last, so the panels are placed from the settings file once every widget exists.
        Arrange();
    }

private:
    QMenu* AddMenu(const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        // "&File" gives the screen-reader name File.
        menu->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        // Every menu announces as it opens, just as Draw does after new numbers.
        connect(menu, &QMenu::aboutToShow, this, [this] { Announce(message_); });
        return menu;
    }

    void BuildMenus() {
        QMenu* file = AddMenu(QStringLiteral("&File"));
        connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
                &QWidget::close);
        QMenu* lottery = AddMenu(QStringLiteral("&Lottery"));
        connect(lottery->addAction(QStringLiteral("&Odds Of Winning...")), &QAction::triggered,
                this, [this] { Open(this, "Odds Of Winning", QSize(426, 485), kOddsParts); });
        connect(lottery->addAction(QStringLiteral("&League Table...")), &QAction::triggered, this,
                [this] { Open(this, "League Table", QSize(390, 319), kLeagueParts); });
        lottery->addSeparator();
        connect(lottery->addAction(QStringLiteral("&My Lines...")), &QAction::triggered, this,
                [this] { plain::OpenLines(this, QSize(640, 440), true); });
        QMenu* tools = AddMenu(QStringLiteral("&Tools"));
        // Arrange runs whether the dialog was accepted or not, and it reads the file afresh.
        connect(tools->addAction(QStringLiteral("&Options...")), &QAction::triggered, this, [this] {
            Open(this, "Options", QSize(440, 281), kOptionsParts);
            Arrange();
        });
        QMenu* help = AddMenu(QStringLiteral("&Help"));
        // Contents has no handler, so choosing it does nothing.
        help->addAction(QStringLiteral("&Contents..."));
        help->addSeparator();
        connect(help->addAction(QStringLiteral("&About...")), &QAction::triggered, this,
                [this] { Open(this, "About Lottery Numbrio", QSize(389, 328), kAboutParts); });
    }

    // Every ball hidden, written and shown again, and the result told.
    void Draw() {
        // Three passes, so all balls are hidden before any text changes, and all of them reappear
        // together.
        for (QLabel* ball : balls_) {
            ball->hide();
        }
        for (QLabel* ball : balls_) {
            // bounded(1, 50) gives 1 to 49, and rightJustified pads to two digits: 7 shows as 07,
            // while 42 stays 42.
            ball->setText(QString::number(QRandomGenerator::global()->bounded(1, 50))
                              .rightJustified(2, QLatin1Char('0')));
        }
        for (QLabel* ball : balls_) {
            ball->show();
        }
        Announce(message_);
    }

    // The panels shown or hidden from the settings file and stacked in their slots.
    void Arrange() {
        // A panel is played only if it owns a ball label and the settings file gave at least one
        // entry. Played panels take consecutive slots 56 pixels apart starting at 8, so the five
        // panels with balls land at 8, 64, 120, 176 and 232, the tops the table gives them. All
        // other panels are hidden.
        const QHash<QString, QString> settings = ReadSettings();
        int slot = 0;
        for (QWidget* panel : panels_) {
            // The tables give ball labels to the played panels only.
        const bool played = panel->findChild<QLabel*>() != nullptr && !settings.isEmpty();
            panel->setVisible(played);
            if (played) {
                panel->move(panel->x(), 8 + 56 * slot++);
            }
        }
    }

    // Every widget of kMainParts, index for index.
    std::vector<QWidget*> made_;
    std::vector<QLabel*> balls_;
    std::vector<QWidget*> panels_;
    // The hidden announcement part, found by name; Announce works on it.
    QWidget* message_ = nullptr;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication has already removed the arguments it recognises, so argv[1] is the first one
    // left. Without it, Numbrio.ini is looked for in the working directory.
    SettingsPath() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Numbrio.ini");
    // Set before the window is built, so the window and every dialog show this icon.
    QApplication::setWindowIcon(WindowIcon());
    SameWidgetsWindow window;
    window.show();
    return QApplication::exec();
}
