#pragma once

#include <QString>

#include <memory>

#include "grapheditor/autocorrection/autocorrectionondemand.h"

class DriveWatch;
class GraphicEditorCloseReceiver;
class ImageView;
class LBIEMV;
class TFormGE;

// The graphic editor's part as the program holds it: its window, made with the program, and its
// share of the window opener. Made once by the composition root, which also puts the window among
// the heartbeat's drive polls.
class GraphicEditorModule
{
public:
    explicit GraphicEditorModule(DriveWatch &drives);
    ~GraphicEditorModule();
    GraphicEditorModule(const GraphicEditorModule &) = delete;
    GraphicEditorModule &operator=(const GraphicEditorModule &) = delete;

    // ---- The graphic editor's share of the window opener
    void ge_open(int open_kind, int list, int row, int type);
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source);
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close);
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset);
    void ge_bring_to_front();
    bool run_auto_correction(int type, ImageView *view);
    // Makes the automatic-correction preview on its first use; non-zero when it exists.
    int ensure_auto_correction_form();

    std::unique_ptr<TFormGE> editor;
    AutoCorrectionOnDemand auto_correction; // window 14
};
