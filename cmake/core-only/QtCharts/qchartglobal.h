// Placed before Qt's own headers on the include path of core code only.
#error "core code includes Qt Core only: move this file under ui/, a gui/ folder or a Tfm file"
