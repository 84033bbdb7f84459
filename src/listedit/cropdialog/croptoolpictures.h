#pragma once

#include <QIcon>

// The pictures of the crop dialog's tool buttons, drawn at run time.
enum class CropTool {
    reload,
    rectangle,
    ellipse,
    deselect,
    crop,
    zoom_100,
    fit,
};

QIcon crop_tool_picture(CropTool tool);
