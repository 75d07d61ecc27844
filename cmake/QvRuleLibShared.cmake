# The shared library the host loads: libQvZjQd2YsRuleLib.so or
# QvZjQd2YsRuleLib.dll. Only the names in cmake/exports.txt are visible.
add_library(QvZjQd2YsRuleLib SHARED $<TARGET_OBJECTS:qvrulelib_objects>)
add_library(QvZjQd2YsRuleLib::QvZjQd2YsRuleLib ALIAS QvZjQd2YsRuleLib)
target_include_directories(QvZjQd2YsRuleLib
    INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_link_libraries(QvZjQd2YsRuleLib PRIVATE qv_pugixml)
set_target_properties(QvZjQd2YsRuleLib PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
if(WIN32)
    # MinGW would name it libQvZjQd2YsRuleLib.dll; the host loads QvZjQd2YsRuleLib.dll.
    set_target_properties(QvZjQd2YsRuleLib PROPERTIES PREFIX "" IMPORT_PREFIX "")
endif()
