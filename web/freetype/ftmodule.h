/* The FreeType modules the web edition needs to draw a TrueType face
   (FreeType's own module list, cut down; the configuration and the code of
   each module are as Debian builds them). Drivers for other font formats
   would only make the page larger. So would psnames, with its 55 KB table
   of glyph names: the page's font has a Unicode character map and the
   program never asks for a glyph's name. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
