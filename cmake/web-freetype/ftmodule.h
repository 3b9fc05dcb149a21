/*
 * The FreeType modules of the browser build: the game draws one TrueType font (DejaVu Sans, with its own
 * hinting instructions), in grey levels. tools/build-web.sh puts this file where FreeType's build looks
 * for its configuration before its own sources, so the drivers for other font formats, the auto-hinter
 * and the other renderers are left out of the page (a third of a megabyte of WebAssembly).
 */

FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )

/* EOF */
