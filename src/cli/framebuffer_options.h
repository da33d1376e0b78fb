#pragma once
// The options that say how a panel's memory is laid out, which framebuffer
// writes and compare reads back, and the screens of a long text, which
// render, framebuffer and compare take.

#include "cli_options.h"
#include "cli_session.h"
#include "lcd/framebuffer.h"
#include "view_options.h"

#include <optional>
#include <variant>

namespace dotscope::cli {

bool isLayoutName(const QString& value);
bool isBitOrderName(const QString& value);
bool isRotation(const QString& value);
bool isByteOrderName(const QString& value);

inline constexpr Option kLayoutOption{.name = "--layout",
                                      .kind = ValueKind::text,
                                      .metavar = "pages|rows|rgb565",
                                      .help =
                                          "pages: a byte 8 dots of a column, LSB on top (SSD1306, SH1106, ST7565);\n"
                                          "rows: a row after another, MSB on the left; rgb565: 16 bits a dot\n"
                                          "in the view's colours (ILI9341, ST7789)",
                                      .accepts = isLayoutName,
                                      .refusal = "%1 takes pages, rows or rgb565, not \"%2\""};
inline constexpr Option kBitOrderOption{.name = "--bit-order",
                                        .kind = ValueKind::text,
                                        .metavar = "msb|lsb",
                                        .help =
                                            "the bit of a byte's first dot: msb puts the highest bit on top of a\n"
                                            "page; lsb the lowest on the left of a row (XBM, u8g2 drawXBM)",
                                        .accepts = isBitOrderName,
                                        .refusal = "%1 takes msb or lsb, not \"%2\""};
inline constexpr Option kRotateOption{.name = "--rotate",
                                      .kind = ValueKind::integer,
                                      .metavar = "0|90|180|270",
                                      .min = 0,
                                      .max = 270,
                                      .help =
                                          "the panel is mounted turned clockwise: the text is laid out on the\n"
                                          "panel as seen, the bytes are in the controller's orientation",
                                      .accepts = isRotation,
                                      .refusal = "%1 takes 0, 90, 180 or 270, not \"%2\""};
inline constexpr Option kByteOrderOption{.name = "--byte-order",
                                         .kind = ValueKind::text,
                                         .metavar = "big|little",
                                         .help = "rgb565's byte order; default big, as SPI sends it",
                                         .accepts = isByteOrderName,
                                         .refusal = "%1 takes big or little, not \"%2\""};
inline constexpr Option kScreenOption{.name = "--screen",
                                      .kind = ValueKind::integer,
                                      .metavar = "N",
                                      .min = 1,
                                      .help =
                                          "the Nth screen of a long text: the runs of whole lines that fit the\n"
                                          "panel's height in turn, each from the panel's top"};

// The layout the options give; the formats pbm and xbm imply rows, which
// impliedRows says.
std::variant<lcd::FramebufferFormat, Failure> framebufferFormatOf(const ParsedOptions& options, bool impliedRows,
                                                                  const char* command);

// "pages, 128 x 64 panel", "rows, lsb first, turned 90 degrees, 64 x 128 panel"
QString formatWords(const lcd::FramebufferFormat& format, lcd::PanelSize panel);

// The text's lines for --screen N (all of them without it), checked against
// the number of screens the text has.
std::optional<Failure> chooseScreen(const ParsedOptions& options, ViewInputs& inputs, const lcd::ViewState& state,
                                    std::optional<lcd::PanelSize> panel, lcd::LineFetch& lines);

// What framebuffer and compare draw: the layout's view state, the same with
// the options' text colours, the panel, the fonts and the chosen screen's
// lines. The lines read the text in inputs, so a drawing stays where it was
// filled in.
struct PanelDrawing {
    PanelDrawing() = default;
    PanelDrawing(const PanelDrawing&) = delete;
    PanelDrawing& operator=(const PanelDrawing&) = delete;

    lcd::ViewState state;
    lcd::ViewState coloured;
    lcd::PanelSize panel{};
    ViewInputs inputs;
    lcd::LineFetch lines;
};
std::optional<Failure> preparePanelDrawing(const ParsedOptions& options, const char* command, PanelDrawing& drawing);

}  // namespace dotscope::cli
