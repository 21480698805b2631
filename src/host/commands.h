// The commands for layers, text styles and the toolbar.
#pragma once

namespace geoplanix {

/// Freezes and turns off every layer but the current one.
void CloseLayer();

/// Thaws and turns on every layer.
void OpenLayer();

/// Makes the layer of a picked entity current.
void SetLayer();

/// Turns off the layer of a picked entity, and freezes it unless it is current.
void CloseObjectLayer();

/// Deletes the current layer with what model space has on it.
void DelActiveLayer();

/// Adds fifteen text styles for Chinese lettering.
void SetTextStyle();

/// Installs the toolbar.
void LoadToolBar();

/// Opens the maker's web page.
void GoZorvel();

}  // namespace geoplanix
