<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<!-- Qt 5 resets the layout direction from this text on every language change. -->
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>XFramePlugin</name>
    <message>
        <source>IDS_CONNECT</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>IDS_DISCONNECT</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>IDS_XFRAME_USSD</source>
        <translation>USSD للدفع المسبق</translation>
    </message>
    <message>
        <source>IDS_XFRAME_USSD_POSTPAID</source>
        <translation>USSD للدفع الآجل</translation>
    </message>
    <message>
        <source>IDS_USSD_COMMON</source>
        <translation>خدمات USSD</translation>
    </message>
    <message>
        <source>IDS_XFRAME_SMSUSSD</source>
        <translation>USSD عبر الرسائل القصيرة</translation>
    </message>
    <message>
        <source>IDS_XFRAME_USSDMENU</source>
        <translation>الخدمات</translation>
    </message>
    <message>
        <source>IDS_USSD_BALANCE</source>
        <translation>الرصيد</translation>
    </message>
    <message>
        <source>IDS_USSD_TOPUP</source>
        <translation>شحن الرصيد</translation>
    </message>
    <message>
        <source>IDS_USSD_BUNDLES</source>
        <translation>الباقات</translation>
    </message>
    <message>
        <source>IDS_XFRAME_EMAIL</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>IDS_XFRAME_FREEUNITS</source>
        <translation>الوحدات المجانية</translation>
    </message>
    <message>
        <source>IDS_XFRAME_HELP</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>IDS_XFRAME_SHOP</source>
        <translation>المتجر</translation>
    </message>
    <message>
        <source>IDS_XFRAME_SPEEDTEST</source>
        <translation>اختبار السرعة</translation>
    </message>
    <message>
        <source>IDS_XFRAME_SETTINGS</source>
        <translation>الإعدادات</translation>
    </message>
</context>
<context>
    <name>Home</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>الرئيسية</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>الإحصاءات</translation>
    </message>
</context>
<context>
    <name>SMS</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>الرسائل القصيرة</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>جهات الاتصال</translation>
    </message>
</context>
<context>
    <name>USSDUIPlugin</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>USSD</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>IDS_PLUGIN_NAME</source>
        <translation>الإعدادات</translation>
    </message>
</context>
</TS>
